/*
 * Checks and applies the mass, drag, pose, velocity and forces of one body, with Bullet's body
 * behind it while state_ is set. Without that state, settings and velocities stay in the
 * component's own fields and the pose is the transform's, while forces and move requests are
 * dropped. With it, Bullet is the source for pose and velocity, and changes to shape or flags go
 * through the current PhysicsWorld. Non-finite input is logged and refused before it can reach the
 * simulation. The force methods all end in AddForceAtPosition, which chooses the Bullet call for
 * the mode.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Zero passes, which means no drag; NaN and infinity fail the first test.
bool FiniteNonNegative(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

// Logs the refusal itself, with `what` as the member's name in the message, so callers only need
// to return.
bool Rigidbody::Finite(const Vector3& v, const char* what) const {
  if (IsFinite(v)) return true;
  Log::Error(Format("Rigidbody.{0} on '{1}': refused a non-finite value", what, gameObject().name()));
  return false;
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (state_ != nullptr) PhysicsWorld::Current().RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // Zero is refused as well: Bullet takes a body of zero mass for a static one.
  if (!std::isfinite(mass) || mass <= 0.0f) {
    Log::Error(Format("Rigidbody.mass on '{0}': refused {1}", gameObject().name(), mass));
    return;
  }
  mass_ = mass;
  if (state_ != nullptr) PhysicsWorld::Current().UpdateBodyFlags(*state_);
}

void Rigidbody::SetDrag(float drag) {
  if (FiniteNonNegative(drag)) drag_ = drag;
  else Log::Error(Format("Rigidbody.drag on '{0}': refused {1}", gameObject().name(), drag));
}

void Rigidbody::SetAngularDrag(float drag) {
  if (FiniteNonNegative(drag)) angularDrag_ = drag;
  else Log::Error(Format("Rigidbody.angularDrag on '{0}': refused {1}", gameObject().name(), drag));
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;  // cars set it every step
  useGravity_ = use;
  if (state_ != nullptr) PhysicsWorld::Current().UpdateBodyFlags(*state_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (state_ == nullptr) return;
  // Cleared on Bullet's body directly, because SetVelocity and SetAngularVelocity do nothing once
  // isKinematic_ is true. Old motion is carried into neither mode.
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  PhysicsWorld::Current().RebuildBodyShape(*state_);  // re-enters the world with the new flags
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionDetectionMode_ = mode;
  if (state_ != nullptr) PhysicsWorld::Current().UpdateBodyFlags(*state_);
}

Vector3 Rigidbody::centerOfMass() const { return state_ != nullptr ? state_->centerOfMass : centerOfMass_; }

void Rigidbody::SetCenterOfMass(const Vector3& localPoint) {
  if (!Finite(localPoint, "centerOfMass")) return;
  centerOfMass_ = localPoint;
  // Marks the centre as set by hand, so that an explicit (0, 0, 0) can be told from the default.
  hasCenterOfMass_ = true;
  if (state_ != nullptr) PhysicsWorld::Current().RebuildBodyShape(*state_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (state_ == nullptr) return transform().TransformPoint(centerOfMass_);
  // Bullet places a body's transform at its centre of mass, so its origin is the answer as it
  // stands.
  return FromBullet(state_->body->getWorldTransform().getOrigin());
}

Vector3 Rigidbody::position() const {
  if (state_ == nullptr) return transform().position();
  Vector3 position;
  Quaternion rotation;
  // Bullet's transform sits at the centre of mass, so the object's origin has to be derived from
  // it by the world.
  PhysicsWorld::Current().OriginPose(*state_, position, rotation);
  return position;
}

Quaternion Rigidbody::rotation() const {
  if (state_ == nullptr) return transform().rotation();
  return FromBullet(state_->body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& position) {
  if (!Finite(position, "position")) return;
  Transform& t = transform();
  if (state_ == nullptr) {
    t.SetPosition(position);
    return;
  }
  // The rotation passed is Bullet's current one, so only the origin moves. As a teleport, the jump
  // gives a kinematic body no velocity.
  PhysicsWorld::Current().SetOriginPose(*state_, position, rotation(), true);
  t.SetPosition(position);
  // Read back from the transform instead of copied from the argument, so the record matches
  // exactly what the transform reports after this write.
  state_->writtenPosition = t.position();
  state_->writtenRotation = t.rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
  if (!IsFinite(rotation)) {
    Log::Error(Format("Rigidbody.rotation on '{0}': refused a non-finite value", gameObject().name()));
    return;
  }
  const Quaternion unit = rotation.Normalized();
  Transform& t = transform();
  if (state_ == nullptr) {
    t.SetRotation(unit);
    return;
  }
  // The origin stays where it is and the body turns about it, not about its centre of mass.
  PhysicsWorld::Current().SetOriginPose(*state_, position(), unit, true);
  t.SetRotation(unit);
  state_->writtenPosition = t.position();
  state_->writtenRotation = t.rotation();
}

// Only leaves a target in the state; neither Bullet's pose nor the transform changes here. A
// second call before the target is used replaces the first.
void Rigidbody::MovePosition(const Vector3& position) {
  if (!Finite(position, "MovePosition")) return;
  if (state_ == nullptr) return;
  state_->pendingPosition = position;
  state_->hasPendingPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!IsFinite(rotation)) {
    Log::Error(Format("Rigidbody.MoveRotation on '{0}': refused a non-finite value", gameObject().name()));
    return;
  }
  if (state_ == nullptr) return;
  state_->pendingRotation = rotation.Normalized();
  state_->hasPendingRotation = true;
}

Vector3 Rigidbody::velocity() const {
  return state_ != nullptr ? FromBullet(state_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  // A kinematic body ignores the call without a log line, since its motion comes from its pose.
  if (!Finite(velocity, "velocity") || isKinematic_) return;
  if (state_ != nullptr) state_->body->setLinearVelocity(ToBullet(velocity));
  else velocity_ = velocity;
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ != nullptr ? FromBullet(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  if (!Finite(angularVelocity, "angularVelocity") || isKinematic_) return;
  if (state_ != nullptr) state_->body->setAngularVelocity(ToBullet(angularVelocity));
  else angularVelocity_ = angularVelocity;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Finite(force, "AddForce")) return;
  // Acting at the centre of mass makes the arm zero, so the force adds no spin.
  AddForceAtPosition(force, worldCenterOfMass(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  if (!Finite(localForce, "AddRelativeForce")) return;
  AddForceAtPosition(rotation() * localForce, worldCenterOfMass(), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (!Finite(force, "AddForceAtPosition") || !Finite(worldPoint, "AddForceAtPosition")) return;
  if (state_ == nullptr || isKinematic_) return;
  btRigidBody& body = *state_->body;
  // Bullet wants the point relative to the centre of mass, in world axes.
  const btVector3 arm = ToBullet(worldPoint) - body.getWorldTransform().getOrigin();
  switch (mode) {
    case ForceMode::Force: body.applyForce(ToBullet(force), arm); break;
    // Bullet divides by mass, so multiplying first cancels it: 2 m/s² on 1200 kg becomes 2400 N.
    // Forces add up until the step, while the impulse modes below change velocity at once.
    case ForceMode::Acceleration: body.applyForce(ToBullet(force * mass_), arm); break;
    case ForceMode::Impulse: body.applyImpulse(ToBullet(force), arm); break;
    case ForceMode::VelocityChange: body.applyImpulse(ToBullet(force * mass_), arm); break;
  }
}

void Rigidbody::AddExplosionForce(float force, const Vector3& explosionPosition, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      !Finite(explosionPosition, "AddExplosionForce")) {
    Log::Error(Format("Rigidbody.AddExplosionForce on '{0}': refused a non-finite value", gameObject().name()));
    return;
  }
  const Vector3 center = worldCenterOfMass();
  // Lowering the blast point tilts the push upwards. With the blast at the origin, the centre at
  // (3, 0, 0) and a modifier of 4, `away` is (3, 4, 0) and the distance 5; radius 10 and force 100
  // then give (30, 40, 0).
  const Vector3 away = center - (explosionPosition - Vector3::up * upwardsModifier);
  const float distance = away.Magnitude();
  // Also keeps a zero radius out of the division below. The distance is from the lowered point, so
  // a large modifier can put a near body out of range.
  if (!(radius > 0.0f) || distance >= radius) return;
  // A blast almost exactly at the centre has no usable direction, so it pushes straight up instead
  // of dividing by nearly zero.
  const Vector3 direction = distance > 1e-5f ? away / distance : Vector3::up;
  AddForceAtPosition(direction * (force * (1.0f - distance / radius)), center, mode);
}

void Rigidbody::RebuildColliders() {
  if (state_ != nullptr) PhysicsWorld::Current().GatherColliders(*state_);
}

}  // namespace engine
