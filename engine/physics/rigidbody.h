#pragma once
// A rigid body on its object. The body's pose is the object's origin (not its centre of mass); a
// dynamic body writes its pose to the transform after every step, a kinematic one follows the
// transform (or MovePosition/MoveRotation) and pushes dynamic bodies out of the way.
// Its colliders are the enabled colliders on the object and its children that have no nearer body.
#include <memory>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace engine {

struct BodyState;

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);  // positive and finite
  // Drag slows the body each step: velocity × 1 / (1 + drag × step); angular drag the same.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);  // keeps the pose
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // In the object's space; until set it is the centre of the colliders' combined local box.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& localPoint);
  Vector3 worldCenterOfMass() const;

  // Pose of the origin. Setting it teleports the body (and its transform) at once.
  Vector3 position() const;
  void SetPosition(const Vector3& position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& rotation);
  // Moves in the next step; a kinematic body sweeps there and pushes what is in the way.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const Vector3& angularVelocity);

  // Non-finite arguments are refused with an error; kinematic bodies ignore forces.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  // A push along the line from the explosion centre, lowered by `upwardsModifier` metres, to the
  // centre of mass: full `force` at the centre, falling linearly to nothing at `radius`.
  void AddExplosionForce(float force, const Vector3& explosionPosition, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Gathers the colliders and wheels now under the object again (after a body model was swapped).
  void RebuildColliders();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool Finite(const Vector3& v, const char* what) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  bool hasCenterOfMass_ = false;
  Vector3 centerOfMass_;
  Vector3 velocity_;         // kept while the body is not in the world
  Vector3 angularVelocity_;
  std::unique_ptr<BodyState> state_;
};

}  // namespace engine
