#pragma once
// Value types and the callback interface shared by the physics components.
#include <array>
#include <string>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// How a force argument is read: Force (N) and Acceleration (m/s²) act over the step; Impulse (N·s)
// and VelocityChange (m/s) change the velocity at once. Acceleration and VelocityChange ignore mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Discrete tests overlaps at the end of each step; the continuous modes also sweep fast bodies.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body; null for a static collider
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;          // from the other collider towards this one
  float separation = 0.0f; // negative while penetrating
};

// What a collision callback learns about the other side.
struct Collision {
  static constexpr int kMaxContacts = 8;
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, or null
  std::array<ContactPoint, kMaxContacts> contacts{};
  int contactCount = 0;

  GameObject& gameObject() const;
  const std::string& tag() const;
  int layer() const;
};

// Implemented by components that want trigger and collision callbacks. They are called after the
// world step, on the enabled components of both colliders' objects and of their bodies' objects.
class PhysicsListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 protected:
  ~PhysicsListener() = default;
};

}  // namespace engine
