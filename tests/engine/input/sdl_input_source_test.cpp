/*
 * Sends real SDL events through SdlInputSource and checks the InputState it fills. A test pushes
 * events into SDL's own queue, Poll() opens a new input frame and lets the source read them, and
 * the state is then inspected directly, with no engine or frame loop. Where SDL offers no
 * offscreen video or window, the tests are skipped.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// SDL's events through the offscreen video driver: no display needed.
class SdlInputSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must come before the video subsystem starts, which is when SDL picks its driver.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "No offscreen video: " << SDL_GetError();
    window = SDL_CreateWindow("test", 0, 0, 200, 400, 0);
    if (window == nullptr) GTEST_SKIP() << "No offscreen window: " << SDL_GetError();
    source = std::make_unique<SdlInputSource>(window);
  }
  // Also runs after a skip in SetUp, so the window may be null. The source goes first because it
  // was built on the window.
  void TearDown() override {
    source.reset();
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Push(SDL_Event event) { SDL_PushEvent(&event); }
  void PushButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void Poll() {
    // Ends the one-frame edges of the previous poll; without it backKeyDown would still be true on
    // a second, empty poll.
    state.BeginFrame();
    source->Poll(state, 0.0);
  }

  SDL_Window* window = nullptr;
  std::unique_ptr<SdlInputSource> source;
  InputState state;
};

TEST_F(SdlInputSourceTest, MouseBecomesAFingerWithYUp) {
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 100);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 100);
  Poll();
  EXPECT_EQ(state.width(), 200);
  EXPECT_EQ(state.height(), 400);
  ASSERT_EQ(state.touchCount(), 1);
  // SDL counts y downwards from the top, so 100 in a window 400 high becomes 400 - 100 = 300.
  EXPECT_EQ(state.touch(0).position, (Vector2{20, 300}));
  EXPECT_TRUE(state.mouseButtonDown(0));
  EXPECT_TRUE(state.mouseButtonDown(1));
  EXPECT_FALSE(state.mouseButtonDown(2));
}

TEST_F(SdlInputSourceTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  Push(finger);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100, SDL_TOUCH_MOUSEID);
  Poll();
  ASSERT_EQ(state.touchCount(), 1);
  // SDL gives finger positions as fractions of the window: 0.5 * 200 = 100 and 400 - 0.25 * 400 =
  // 300. The mouse event marked SDL_TOUCH_MOUSEID repeats the same touch and is dropped.
  EXPECT_EQ(state.touch(0).position, (Vector2{100, 300}));
  EXPECT_FALSE(state.mouseButton(0));
}

TEST_F(SdlInputSourceTest, EscapeAndAndroidBackAreTheBackKeyAndQuitIsNoticed) {
  for (SDL_Scancode scancode : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = scancode;
    Push(key);
    Poll();
    EXPECT_TRUE(state.backKeyDown()) << scancode;
    // No key-up was sent: the key is still held, but its press is over.
    Poll();
    EXPECT_FALSE(state.backKeyDown()) << scancode;
  }
  EXPECT_FALSE(source->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Poll();
  EXPECT_TRUE(source->quitRequested());
}

}  // namespace
}  // namespace engine
