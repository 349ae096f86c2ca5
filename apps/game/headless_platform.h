#pragma once
#include "apps/game/platform.h"
#include "apps/game/tap_input_source.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_pipeline.h"

namespace game_app {

// No window, no GPU: the frame loop runs with scripted (here: no) input on the default screen, and
// each frame's draw lists are built for the null backend as they would be for the GPU.
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(int tapFrame);
  ~HeadlessPlatform() override;
  double Now() const override;
  bool quitRequested() const override { return false; }
  bool presentsPaced() const override { return false; }

 private:
  engine::ScriptedInputSource source_;
  TapInputSource tapSource_;
  engine::InputSystem input_;
  engine::NullRenderBackend backend_;
  engine::RenderPipeline pipeline_;
  engine::Engine::HookToken renderHook_;
};

}  // namespace game_app
