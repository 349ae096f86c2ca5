#pragma once
// A level's draw distances for the race camera, one per render layer, scaled together by
// DistanceMultiplier. Applying it sets the far plane to the largest distance, so nothing is drawn
// beyond what any layer shows. Distances below the near plane are raised just past it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/color.h"

namespace engine {
class Camera;
}

namespace game {

struct LayerCullInfo {
  std::string ArrayElementHeaderText;
  std::string LayerName;
  bool UseDefaultCullDistance = true;
  float CullDistance = 0.0f;
  bool ShowGizmo = false;
  engine::Color GizmoColor = engine::Color::cyan;

  template <class V>
  void visit(V& v) {
    v("LayerName", LayerName);
    v("UseDefaultCullDistance", UseDefaultCullDistance);
    v("CullDistance", CullDistance);
  }
};

class PerLayerCullingConfig final : public engine::Component {
 public:
  static constexpr float NonZeroOffset = 0.01f;

  // An array loaded short of the 32 layers is filled up with DefaultCullDistance first.
  void ApplyCurrentSettings(engine::Camera& camera);
  void ValidateAgainstNearClipPlane(const engine::Camera& camera);
  void ValidateAgainstFarClipPlane(engine::Camera& camera) const;

  template <class V>
  void visit(V& v) {
    v("DefaultCullDistance", DefaultCullDistance);
    v("DistanceMultiplier", DistanceMultiplier);
    v("UseSphericalCulling", UseSphericalCulling);
    v("LayerCullInfoArray", LayerCullInfoArray);
  }

  float DefaultCullDistance = 0.0f;
  float DistanceMultiplier = 1.0f;
  bool UseSphericalCulling = false;
  bool AlwaysShowGizmos = false;
  std::vector<LayerCullInfo> LayerCullInfoArray = std::vector<LayerCullInfo>(engine::LayerMask::kLayerCount);

 private:
  void FillUpLayers();
};

void RegisterRenderComponents();

}  // namespace game
