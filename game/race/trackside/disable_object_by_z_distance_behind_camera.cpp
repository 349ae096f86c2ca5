/*
 * Looks up the main camera's transform once at creation, then compares z positions every
 * LateUpdate; with no camera it does nothing.
 */
#include "game/race/trackside/disable_object_by_z_distance_behind_camera.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/utils/helpers.h"

namespace game {

void DisableObjectByZDistanceBehindCamera::OnCreate() {
  if (engine::Camera* camera = framework::Helpers::MainCamera()) mainCameraTransform = &camera->transform();
}

void DisableObjectByZDistanceBehindCamera::LateUpdate() {
  if (mainCameraTransform == nullptr) return;
  // Camera at z 120, object at 100, limit 15: 20 > 15, so it switches off.
  if (mainCameraTransform->position().z - transform().position().z > zDistanceToDisable) gameObject().SetActive(false);
}

}  // namespace game
