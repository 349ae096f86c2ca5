#include "game/race/cars/car_physics_queries.h"

#include "engine/physics/physics.h"

namespace game {

bool CarPhysicsQueries::Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance,
                                uint32_t layerMask, engine::RaycastHit& hit) const {
  return engine::Physics::Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool CarPhysicsQueries::Linecast(const engine::Vector3& start, const engine::Vector3& end, uint32_t layerMask,
                                 engine::RaycastHit& hit) const {
  return engine::Physics::Linecast(start, end, hit, layerMask);
}

const CarPhysicsQueries& CarPhysicsQueries::Current() {
  static const CarPhysicsQueries world;
  return installed_ != nullptr ? *installed_ : world;
}

}  // namespace game
