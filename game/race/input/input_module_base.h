#pragma once
// One way of handling touches; the InputController ticks exactly one current module.
#include <cstdint>

#include "engine/math/vector3.h"

namespace game {

class InputModuleBase {
 public:
  virtual ~InputModuleBase() = default;
  // Once per tick of the Input layer while the controller is active.
  virtual void Update() = 0;
  // Made current; previousInputModule is the one that was current before, or null.
  virtual void OnEnable(InputModuleBase* previousInputModule) { (void)previousInputModule; }
  virtual void OnDisable() {}

  // The point where a ray from the main camera through the screen point (at depth inputZ) first
  // meets a collider of layerMask within 1000 units. False, with the result zero, on no hit or
  // without a main camera.
  static bool TryGetTouchPositionOnColliderSurface(engine::Vector3 screenPosition, float inputZ, uint32_t layerMask,
                                                   engine::Vector3& positionOnColliderSurface);
};

}  // namespace game
