/*
 * Marks all renderers found under its object with a shader float, collecting them afresh each
 * frame.
 */
#include "game/flow/render/motion_blur_disabled.h"

#include "engine/core/game_object.h"
#include "engine/render/shader.h"

namespace game {

void MotionBlurDisabled::LateUpdate() {
  static const int blur = engine::Shader::PropertyToID("_Blur");
  renderers_.clear();
  gameObject().GetComponentsInChildren(renderers_);
  for (engine::MeshRenderer* renderer : renderers_) {
    // Reading the block first keeps the renderer's other per-object values.
    renderer->GetPropertyBlock(block_);
    block_.SetFloat(blur, 1.0f);
    renderer->SetPropertyBlock(block_);
  }
}

}  // namespace game
