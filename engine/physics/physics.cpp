/*
 * Checks the arguments of the public physics calls and forwards them to PhysicsWorld::Current(),
 * which holds the settings and does the ray tests. Setters log and drop bad values, leaving the
 * world as it was. Both Linecast forms and the short Raycast end in the one full Raycast, so its
 * limits hold for them all.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// An infinite maxDistance passes because Raycast clamps it. NaN has to stop here: it would go
// through std::clamp and the length <= 0 test unchanged.
bool ValidRay(const Vector3& origin, const Vector3& direction, float maxDistance) {
  if (IsFinite(origin) && IsFinite(direction) && !std::isnan(maxDistance)) return true;
  Log::Error("Physics.Raycast: refused a non-finite ray");
  return false;
}

}  // namespace

// These three follow the collider pointer unchecked, so it must be set first, as
// PhysicsWorld::Deliver does for a collision.
GameObject& Collision::gameObject() const { return collider->gameObject(); }
const std::string& Collision::tag() const { return collider->gameObject().tag(); }
int Collision::layer() const { return collider->gameObject().layer(); }

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

void Physics::SetGravity(const Vector3& gravity) {
  if (!IsFinite(gravity)) {
    Log::Error("Physics.gravity: refused a non-finite value");
    return;
  }
  PhysicsWorld::Current().SetGravity(gravity);
}

int Physics::defaultSolverIterations() { return PhysicsWorld::Current().solverIterations(); }

void Physics::SetDefaultSolverIterations(int iterations) {
  if (iterations < 1) {
    Log::Error(Format("Physics.defaultSolverIterations: refused {0}", iterations));
    return;
  }
  PhysicsWorld::Current().SetSolverIterations(iterations);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error(Format("Physics.IgnoreLayerCollision: no layer {0} or {1}", layer1, layer2));
    return;
  }
  PhysicsWorld::Current().SetLayersCollide(layer1, layer2, !ignore);
}

// An invalid layer gives false, the same answer as for a pair that collides.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
  return !LayerMask::Contains(PhysicsWorld::Current().collisionMask(layer1), layer2);
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
  return ValidLayer(layer) ? PhysicsWorld::Current().collisionMask(layer) : 0u;
}

// The length of direction does not matter, only maxDistance does: 250000 is cut to 100000. A
// direction no longer than 1e-5 normalizes to zero and counts as a miss. On these early returns
// hit is left untouched.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  if (!ValidRay(origin, direction, maxDistance)) return false;
  const Vector3 unit = direction.Normalized();
  const float length = std::clamp(maxDistance, 0.0f, kMaxRayDistance);
  if (unit == Vector3::zero || length <= 0.0f) return false;
  return PhysicsWorld::Current().Raycast(ToBullet(origin), ToBullet(origin + unit * length), layerMask, nullptr, &hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

// Raycast's limits apply to the segment: one no longer than 1e-5 hits nothing, and one beyond
// kMaxRayDistance is cut short.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask) {
  return Raycast(start, end - start, hit, (end - start).Magnitude(), layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask);
}

}  // namespace engine
