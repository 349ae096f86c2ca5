#pragma once
// The one door from the car's logic to the physics world's queries. The car, its crash detection
// and the respawn search cast every ray through Current(); tests install a fake road here, so the
// car logic runs without a physics scene.
#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {
class WheelCollider;
}

namespace game {

class CarPhysicsQueries {
 public:
  virtual ~CarPhysicsQueries() = default;
  // Closest non-trigger hit within maxDistance on the mask's layers.
  virtual bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                       uint32_t layerMask, engine::RaycastHit& hit) const;
  virtual bool Linecast(const engine::Vector3& start, const engine::Vector3& end, uint32_t layerMask,
                        engine::RaycastHit& hit) const;

  // The road under a wheel, as Raycast finds it from `origin` along `direction`: while the wheel
  // stands on a collider of the mask, its contact's plane is met by the ray instead (the wheel's
  // own ray found that face this step; a car moves less than kMaxContactShift a step). Otherwise,
  // and off the contact's reach, the ray is cast.
  bool RaycastUnderWheel(const engine::WheelCollider& wheel, const engine::Vector3& origin,
                         const engine::Vector3& direction, float maxDistance, uint32_t layerMask,
                         engine::RaycastHit& hit) const;
  static constexpr float kMaxContactShift = 2.0f;  // m from the wheel's contact to the point taken

  // The installed queries, else the physics world's.
  static const CarPhysicsQueries& Current();
  // Null puts the physics world's back. The caller keeps `queries` alive while installed.
  static void Install(const CarPhysicsQueries* queries) { installed_ = queries; }

 private:
  static inline const CarPhysicsQueries* installed_ = nullptr;
};

}  // namespace game
