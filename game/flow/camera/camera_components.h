#pragma once
// Registers the camera's template components (animator, blur switch, cockpit handler).
namespace game {

void RegisterCameraComponents();

}  // namespace game
