#pragma once
#include "apps/game/platform.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/gl_window.h"

namespace game_app {

// A portrait window with a GLES 3.0 context; each frame is cleared and presented in the render phase.
class WindowPlatform : public Platform {
 public:
  explicit WindowPlatform(const engine::GlWindowSettings& settings);
  ~WindowPlatform() override;
  double Now() const override;
  bool quitRequested() const override { return source_.quitRequested(); }
  bool presentsPaced() const override { return window_.vsync(); }

 private:
  engine::GlWindow window_;
  engine::SdlInputSource source_;
  engine::InputSystem input_;
  engine::Engine::HookToken renderHook_;
};

}  // namespace game_app
