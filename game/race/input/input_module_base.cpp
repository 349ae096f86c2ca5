/*
 * Turns a screen point into a world point on a collider by casting a ray from the main camera.
 */
#include "game/race/input/input_module_base.h"

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/utils/helpers.h"

namespace game {

bool InputModuleBase::TryGetTouchPositionOnColliderSurface(engine::Vector3 screenPosition, float inputZ,
                                                           uint32_t layerMask,
                                                           engine::Vector3& positionOnColliderSurface) {
  constexpr float kMaxRayDistance = 1000.0f;
  // Cleared before the early returns, so a failed call leaves zero rather than the caller's old
  // value.
  positionOnColliderSurface = engine::Vector3::zero;
  const engine::Camera* camera = framework::Helpers::MainCamera();
  if (camera == nullptr) return false;
  const engine::Vector3 origin = camera->transform().position();
  // inputZ only helps to fix the ray's direction; its reach is kMaxRayDistance whatever the depth.
  const engine::Vector3 through = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, inputZ});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(origin, (through - origin).Normalized(), hit, kMaxRayDistance, layerMask)) return false;
  positionOnColliderSurface = hit.point;
  return true;
}

}  // namespace game
