/*
 * Forwards rays and lines to the engine's physics, and answers road-under-wheel queries from the
 * wheel's present contact where it can. That shortcut intersects the ray with the contact's plane;
 * when one of its tests fails, control falls through to the virtual Raycast, so an installed
 * replacement is asked instead.
 */
#include "game/race/cars/car_physics_queries.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"

namespace game {

bool CarPhysicsQueries::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                                uint32_t layerMask, engine::RaycastHit& hit) const {
  return engine::Physics::Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool CarPhysicsQueries::Linecast(const engine::Vector3& start, const engine::Vector3& end, uint32_t layerMask,
                                 engine::RaycastHit& hit) const {
  return engine::Physics::Linecast(start, end, hit, layerMask);
}

bool CarPhysicsQueries::RaycastUnderWheel(const engine::WheelCollider& wheel, const engine::Vector3& origin,
                                          const engine::Vector3& direction, float maxDistance, uint32_t layerMask,
                                          engine::RaycastHit& hit) const {
  constexpr float kMinFacing = 0.1f;  // a ray along the face meets its plane far off: cast it
  engine::WheelHit contact;
  if (wheel.GetGroundHit(contact) && contact.collider != nullptr &&
      engine::LayerMask::Contains(layerMask, contact.collider->gameObject().layer())) {
    const engine::Vector3 unit = direction.Normalized();
    const float facing = engine::Vector3::Dot(unit, contact.normal);
    // The ray must run against the contact normal. A facing near 0 is almost parallel to the face
    // and would blow up the division below; a positive one is leaving it.
    if (facing < -kMinFacing) {
      // With the origin 1 m above a flat face and the ray straight down, the dot product is -1 and
      // facing is -1, so distance is 1.
      const float distance = engine::Vector3::Dot(contact.point - origin, contact.normal) / facing;
      const engine::Vector3 point = origin + unit * distance;
      // A negative distance puts the plane behind the origin. The shift test stops the flat plane
      // from standing in for road far from the contact.
      if (distance >= 0.0f && distance <= maxDistance &&
          (point - contact.point).SqrMagnitude() <= kMaxContactShift * kMaxContactShift) {
        hit.point = point;
        hit.normal = contact.normal;
        hit.distance = distance;
        hit.collider = contact.collider;
        hit.rigidbody = contact.collider->attachedRigidbody();
        return true;
      }
    }
  }
  return Raycast(origin, direction, maxDistance, layerMask, hit);
}

const CarPhysicsQueries& CarPhysicsQueries::Current() {
  static const CarPhysicsQueries world;
  return installed_ != nullptr ? *installed_ : world;
}

}  // namespace game
