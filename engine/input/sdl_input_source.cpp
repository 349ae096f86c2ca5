/*
 * Drains SDL's event queue each frame and translates what the game needs into input events. Poll
 * offers each event to the filter, and Handle then converts it and applies it to the state. Mouse
 * and finger positions both depend on the pixel size and scale that ReportScreenSize stores, so
 * that runs before the first event and again when the window changes size.
 */
#include "engine/input/sdl_input_source.h"

#include <algorithm>

#include "engine/core/app_options.h"

#include <SDL.h>

namespace engine {
namespace {

// When this returns false, key is left unassigned and must not be read.
bool ToKeyCode(SDL_Scancode scancode, KeyCode& key) {
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE: key = KeyCode::Escape; return true;
    case SDL_SCANCODE_AC_BACK: key = KeyCode::Back; return true;
    case SDL_SCANCODE_SPACE: key = KeyCode::Space; return true;
    case SDL_SCANCODE_RETURN: key = KeyCode::Return; return true;
    case SDL_SCANCODE_BACKSPACE: key = KeyCode::Backspace; return true;
    case SDL_SCANCODE_LEFT: key = KeyCode::LeftArrow; return true;
    case SDL_SCANCODE_RIGHT: key = KeyCode::RightArrow; return true;
    case SDL_SCANCODE_UP: key = KeyCode::UpArrow; return true;
    case SDL_SCANCODE_DOWN: key = KeyCode::DownArrow; return true;
    case SDL_SCANCODE_F1: key = KeyCode::F1; return true;
    default: return false;
  }
}

// SDL numbers buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int ToButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // Other buttons, such as the side ones, give -1, which Handle drops.
    default: return -1;
  }
}

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
  // Android's back key then arrives as a key instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void SdlInputSource::Poll(InputState& state, double) {
  // Until the first report the pixel size is 0, and every finger would land at the origin.
  if (!sizeReported_) ReportScreenSize(state);
  SDL_Event event;
  // An event the filter takes is dropped, except SDL_QUIT, so an overlay cannot swallow the
  // closing of the window.
  while (SDL_PollEvent(&event))
    if (!filter_ || !filter_(event) || event.type == SDL_QUIT) Handle(event, state);
}

void SdlInputSource::Handle(const SDL_Event& e, InputState& state) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quitRequested_ = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReportScreenSize(state);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key;
      // The order matters: key is assigned only when ToKeyCode succeeds, and otherwise the break
      // comes before it is used.
      if (e.key.repeat != 0 || !ToKeyCode(e.key.keysym.scancode, key)) break;
      state.Apply(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
      break;
    }
    // Touches also arrive as mouse events on phones; those come as fingers below already.
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        state.Apply(InputEvent::MouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ToButton(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
      const Vector2 at = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      state.Apply(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(button, at) : InputEvent::MouseUp(button, at));
      break;
    }
    // The y axis is flipped to point up: in a 1080x1920 window, (0.5, 0.25) becomes (540, 1440).
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are 0..1 across the window.
      const Vector2 at{e.tfinger.x * static_cast<float>(pixelWidth_), (1.0f - e.tfinger.y) * static_cast<float>(pixelHeight_)};
      const InputEvent::PointerId id = e.tfinger.fingerId;
      state.Apply(e.type == SDL_FINGERDOWN     ? InputEvent::FingerDown(id, at)
                  : e.type == SDL_FINGERMOTION ? InputEvent::FingerMove(id, at)
                                               : InputEvent::FingerUp(id, at));
      break;
    }
    default: break;
  }
}

void SdlInputSource::ReportScreenSize(InputState& state) {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  // On high-density displays the drawable can have more pixels than the window has units, so both
  // sizes are needed.
  SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
  if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {  // no GL drawable: window units are pixels
    pixelWidth_ = windowWidth;
    pixelHeight_ = windowHeight;
  }
  // A window 800 units wide with a 1600 pixel drawable gives 2. The ratio of the widths serves
  // both axes.
  pixelsPerWindowUnit_ = windowWidth > 0 ? static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth) : 1.0f;
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) dpi = 0.0f;
  // Goes before the SafeArea event below, because applying a screen size resets the safe area to
  // the full screen.
  state.Apply(InputEvent::ScreenSize(pixelWidth_, pixelHeight_, dpi));
  // SDL 2 does not report a phone's notches; the desktop can fake them with --safe-area.
  const AppOptions::Insets& insets = AppOptions::Get().safeAreaInsets;
  if (insets.left + insets.top + insets.right + insets.bottom > 0) {
    // Insets are in pixels, and ones larger than the screen leave a size of 0 rather than a
    // negative one. On 1080x1920, top 100 and bottom 50 give a rectangle at (0, 50) of 1080x1770.
    const float width = std::max(0.0f, static_cast<float>(pixelWidth_ - insets.left - insets.right));
    const float height = std::max(0.0f, static_cast<float>(pixelHeight_ - insets.top - insets.bottom));
    state.Apply(InputEvent::SafeArea({static_cast<float>(insets.left), static_cast<float>(insets.bottom), width, height}));
  }
  sizeReported_ = true;
}

Vector2 SdlInputSource::ToScreen(float windowX, float windowY) const {
  // With a scale of 2 and a height of 1200 pixels, window point (100, 50) becomes (200, 1100).
  return {windowX * pixelsPerWindowUnit_, static_cast<float>(pixelHeight_) - windowY * pixelsPerWindowUnit_};
}

}  // namespace engine
