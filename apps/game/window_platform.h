#pragma once
#include <memory>
#include <string>

#include "apps/game/platform.h"
#include "apps/game/tap_input_source.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/render_pipeline.h"

namespace engine {
class DevUiSdlGl;
}  // namespace engine

namespace game_app {

// A portrait window with a GLES 3.0 context; each frame the scene is drawn and presented in the
// render phase. With a screenshot file, the frame numbered `screenshotFrame` is also written to it
// as PNG, and the platform asks to quit. Development builds draw the developer overlay on top, except
// in a screenshot run.
class WindowPlatform : public Platform {
 public:
  WindowPlatform(const engine::GlWindowSettings& settings, std::string screenshotFile, int screenshotFrame, int tapFrame);
  ~WindowPlatform() override;
  double Now() const override;
  bool quitRequested() const override { return source_.quitRequested() || screenshotDone_; }
  bool presentsPaced() const override { return window_.vsync(); }
  bool failed() const override { return screenshotFailed_; }

 private:
  void RenderFrame();
  void WriteScreenshot();

  engine::GlWindow window_;
  engine::SdlInputSource source_;
  TapInputSource tapSource_;
  engine::InputSystem input_;
  engine::GlRenderBackend backend_;
  engine::RenderPipeline pipeline_;
  std::string screenshotFile_;
  int screenshotFrame_;
  bool screenshotDone_ = false;
  bool screenshotFailed_ = false;
  engine::Engine::HookToken renderHook_;
#ifdef RACE_DEV_MENU
  std::unique_ptr<engine::DevUiSdlGl> devUi_;  // the developer overlay
#endif
};

}  // namespace game_app
