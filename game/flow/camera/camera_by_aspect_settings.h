#pragma once
// A finish pose of a level object for both ends of the phone screen range: 9:16 and 9:19. Screens
// between the two take a mix, so the finish shot frames the same on every phone.
#include "engine/core/component.h"
#include "framework/animations/camera_parameters.h"

namespace game {

class CameraByAspectSettings final : public engine::Component {
 public:
  static constexpr float Aspect_9x19 = 0.47368422f;  // 9 / 19, width / height
  static constexpr float Aspect_9x16 = 0.5625f;

  // By the main camera's width / height.
  framework::CameraParameters GetCameraParametersByCurrentAspect() const;
  // The same for a given width / height.
  framework::CameraParameters GetCameraParametersByAspect(float aspect) const;

  const framework::CameraParameters& DefaultCameraParameters() const { return defaultCameraParameters; }
  const framework::CameraParameters& CameraParameters_9x19() const { return cameraParameters_9x19; }

  framework::CameraParameters defaultCameraParameters;  // 9:16 portrait
  framework::CameraParameters cameraParameters_9x19;
};

}  // namespace game
