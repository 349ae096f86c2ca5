/*
 * Binds each camera component class to the string key it is registered under; the key is written
 * separately, so renaming a class does not change it.
 */
#include "game/flow/camera/camera_components.h"

#include "engine/resources/template_fields.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/camera/camera_blur.h"
#include "game/flow/camera/camera_first_person_mode_handler.h"

namespace game {

void RegisterCameraComponents() {
  engine::RegisterTemplateComponent<CameraAnimator>("CameraAnimator");
  engine::RegisterTemplateComponent<CameraBlur>("CameraBlur");
  engine::RegisterTemplateComponent<CameraFirstPersonModeHandler>("CameraFirstPersonModeHandler");
}

}  // namespace game
