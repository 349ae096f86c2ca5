#pragma once
// Keeps an object and everything below it out of the camera's motion blur: its renderers get the
// shader float "_Blur" = 1 each frame (renderers may be added below it at any time, a car's body).
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class MotionBlurDisabled final : public engine::Component {
 protected:
  void LateUpdate() override;

 private:
  std::vector<engine::MeshRenderer*> renderers_;  // reused each frame
  engine::MaterialPropertyBlock block_;
};

}  // namespace game
