/*
 * Corrects a level's per-layer draw distances against the camera's near plane, then hands them to
 * the camera and registers the render components. ApplyCurrentSettings drives the order: near
 * plane first, since it may raise the distances and the multiplier that the far plane and the
 * final array are computed from. The corrections stay in the component.
 */
#include "game/flow/render/per_layer_culling_config.h"

#include "game/flow/render/camera_motion_blur.h"
#include "game/flow/render/radial_blur_2.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/resources/template_fields.h"

namespace game {

void PerLayerCullingConfig::FillUpLayers() {
  // Entries already present are kept; only the missing tail gets the default distance.
  if (LayerCullInfoArray.size() >= static_cast<size_t>(engine::LayerMask::kLayerCount)) return;
  LayerCullInfo filler;
  filler.CullDistance = DefaultCullDistance;
  LayerCullInfoArray.resize(engine::LayerMask::kLayerCount, filler);
}

void PerLayerCullingConfig::ValidateAgainstNearClipPlane(const engine::Camera& camera) {
  FillUpLayers();
  const float nearest = camera.nearClipPlane() + NonZeroOffset;
  const float near = camera.nearClipPlane();
  // With a near plane of 0.3, a distance of 0 becomes 0.31, while 0.3 itself is left as it is.
  if (DefaultCullDistance < near) DefaultCullDistance = nearest;
  for (LayerCullInfo& info : LayerCullInfoArray)
    if (info.CullDistance < near) info.CullDistance = nearest;
  float smallest = LayerCullInfoArray[0].CullDistance;
  for (const LayerCullInfo& info : LayerCullInfoArray) smallest = std::min(smallest, info.CullDistance);
  // Scaling could pull a valid distance back under the near plane. With a smallest distance of
  // 0.5, a multiplier of 0.1 and a near plane of 0.3, 0.05 is below 0.31, so the multiplier
  // becomes 0.62.
  if (smallest * DistanceMultiplier < nearest) DistanceMultiplier = nearest / smallest;
}

void PerLayerCullingConfig::ValidateAgainstFarClipPlane(engine::Camera& camera) const {
  float largest = 0.0f;
  for (const LayerCullInfo& info : LayerCullInfoArray) largest = std::max(largest, info.CullDistance);
  camera.SetFarClipPlane(largest * DistanceMultiplier);
}

void PerLayerCullingConfig::ApplyCurrentSettings(engine::Camera& camera) {
  ValidateAgainstNearClipPlane(camera);  // fills the array up to the 32 layers
  ValidateAgainstFarClipPlane(camera);
  std::array<float, engine::LayerMask::kLayerCount> distances{};
  // Uses the same multiplier as the far plane, so no layer's distance exceeds it.
  for (size_t i = 0; i < distances.size(); ++i) distances[i] = LayerCullInfoArray[i].CullDistance * DistanceMultiplier;
  camera.SetLayerCullDistances(distances);
  camera.SetLayerCullSpherical(UseSphericalCulling);
}

void RegisterRenderComponents() {
  engine::RegisterTemplateComponent<PerLayerCullingConfig>("PerLayerCullingConfig");
  engine::RegisterTemplateComponent<CameraMotionBlur>("CameraMotionBlur");
  engine::RegisterTemplateComponent<RadialBlur_2>("RadialBlur_2");
}

}  // namespace game
