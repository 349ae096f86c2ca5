/*
 * Ties a window, its input and GL drawing to the engine. A Render-phase hook draws the scene, then
 * the overlay if there is one, takes a due screenshot and presents. Once the screenshot was tried,
 * quitRequested() turns true, which ends the frame loop. The engine must be current at
 * construction and still be so at destruction.
 */
#include "apps/game/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/render/png_codec.h"
#include "sdk/advert_window/advert_window.h"
#ifdef RACE_DEV_MENU
#include "engine/devui/sdl_gl/dev_ui_sdl_gl.h"
#endif

namespace game_app {

// The members are built in the order the header declares them, each from earlier ones: the window
// feeds the SDL source, then the tap source and the input system; it also feeds the backend, then
// the pipeline.
WindowPlatform::WindowPlatform(const engine::GlWindowSettings& settings, std::string screenshotFile,
                               int screenshotFrame, int tapFrame)
    : window_(settings),
      source_(window_.sdlWindow()),
      tapSource_(source_, tapFrame),
      input_(tapSource_),
      backend_(window_),
      pipeline_(backend_),
      screenshotFile_(std::move(screenshotFile)),
      screenshotFrame_(screenshotFrame),
      renderHook_(engine::Engine::Current().AddHook(engine::FramePhase::Render, [this] { RenderFrame(); })) {
  // With a screen, the publisher stand-in's adverts play in a window the player closes.
  sdk::publisher::AdvertWindow::Install();
#ifdef RACE_DEV_MENU
  // A screenshot shows the game's own picture, without the developer overlay.
  if (screenshotFile_.empty()) {
    // Sized for the finger: about 1 on a 540x960 window, more on denser screens.
    const float scale = std::max(1.0f, static_cast<float>(window_.drawableHeight()) / 800.0f);
    // A drawable 1600 high gives 2.0; up to 800 the scale stays at 1.0.
    devUi_ = std::make_unique<engine::DevUiSdlGl>(window_.sdlWindow(), scale);
    source_.SetEventFilter([this](const SDL_Event& event) { return devUi_->ProcessEvent(event); });
  }
#endif
}

WindowPlatform::~WindowPlatform() {
#ifdef RACE_DEV_MENU
  // `devUi_` is declared last and so destroyed first, while `source_` still lives; the filter that
  // calls it must be gone by then.
  source_.SetEventFilter(nullptr);
#endif
  engine::Engine::Current().RemoveHook(renderHook_);
}

void WindowPlatform::RenderFrame() {
  pipeline_.Render();
#ifdef RACE_DEV_MENU
  if (devUi_) devUi_->Render();
#endif
  // Taken before Present, since a GL back buffer's content is undefined after the swap. With `>=`
  // the shot is still taken if its exact frame was passed.
  if (!screenshotFile_.empty() && !screenshotDone_ && engine::Time::frameCount() >= screenshotFrame_) WriteScreenshot();
  window_.Present();
}

void WindowPlatform::WriteScreenshot() {
  // Set before the attempt, so a failed write is not tried again and the run still ends.
  screenshotDone_ = true;
  std::vector<engine::Color32> pixels;
  int width = 0;
  int height = 0;
  backend_.ReadScreen(pixels, width, height);
  if (!engine::WritePng(screenshotFile_, width, height, pixels)) {
    engine::Log::Error(engine::Format("The screenshot couldn't be written to {0}.", screenshotFile_));
    screenshotFailed_ = true;
    return;
  }
  engine::Log::Info(engine::Format("Screenshot of frame {0} ({1}x{2}) written to {3}: {4} draw calls.",
                                   engine::Time::frameCount(), width, height, screenshotFile_,
                                   pipeline_.lastFrameStats().drawCalls));
}

double WindowPlatform::Now() const {
  // Casting before the division keeps the fraction: 1500 ticks at 1000 a second give 1.5, not 1.
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace game_app
