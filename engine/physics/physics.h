#pragma once
// World settings and queries of the running engine's physics world.
// Units: metres, kilograms, seconds; angles of the public API in degrees unless named otherwise.
#include <cstdint>

#include "engine/core/layers.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Physics {
 public:
  static constexpr float kMaxRayDistance = 100000.0f;  // longer rays are cut to this

  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);
  // Constraint solver iterations of every step.
  static int defaultSolverIterations();
  static void SetDefaultSolverIterations(int iterations);

  // The collision matrix: every layer pair collides until told otherwise.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // The layers that `layer` collides with.
  static uint32_t GetLayerCollisionMask(int layer);

  // Closest hit along the ray on a non-trigger collider in `layerMask`. Colliders that contain the
  // origin and back faces of meshes are not hit.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kMaxRayDistance, uint32_t layerMask = LayerMask::All);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxRayDistance,
                      uint32_t layerMask = LayerMask::All);
  // The same along the segment from start to end.
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask = LayerMask::All);
  static bool Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask = LayerMask::All);
};

}  // namespace engine
