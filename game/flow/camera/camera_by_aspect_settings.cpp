/*
 * Mixes two authored camera poses according to how narrow the screen is, falling back to 9:16 when
 * there is no main camera.
 */
#include "game/flow/camera/camera_by_aspect_settings.h"

#include "engine/math/scalar.h"
#include "framework/utils/helpers.h"

namespace game {

framework::CameraParameters CameraByAspectSettings::GetCameraParametersByCurrentAspect() const {
  const engine::Camera* camera = framework::Helpers::MainCamera();
  return GetCameraParametersByAspect(camera != nullptr ? camera->aspect() : Aspect_9x16);
}

framework::CameraParameters CameraByAspectSettings::GetCameraParametersByAspect(float aspect) const {
  if (aspect >= Aspect_9x16) return defaultCameraParameters;
  // Aspect shrinks as screens get taller: 9:18 is 0.5, giving 0.0625 / 0.0888, about 0.70 of the
  // way to the 9:19 pose.
  const float u = engine::Mathf::Clamp01((Aspect_9x16 - aspect) / (Aspect_9x16 - Aspect_9x19));
  return framework::CameraParameters::Lerp(defaultCameraParameters, cameraParameters_9x19, u);
}

}  // namespace game
