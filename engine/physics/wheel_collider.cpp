/*
 * Holds the settings of one wheel and reads back its simulated state. The setters check a value
 * before storing it, so a refused one leaves the old setting in place. Enabling hands the wheel to
 * the current PhysicsWorld, and the queries then go through state_, which may be null; contact
 * data also needs a body, a vehicle and a wheel index.
 */
#include "engine/physics/wheel_collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/physics/physics_world.h"

namespace engine {

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;

// NaN and infinity fail the finite test whatever `positive` says; that flag only decides whether
// zero passes.
bool WheelCollider::Valid(float value, const char* what, bool positive) const {
  if (std::isfinite(value) && (positive ? value > 0.0f : value >= 0.0f)) return true;
  Log::Error(Format("WheelCollider.{0} on '{1}': refused {2}", what, gameObject().name(), value));
  return false;
}

void WheelCollider::OnEnable() { PhysicsWorld::Current().AddWheel(*this); }

void WheelCollider::OnDisable() {
  if (state_ != nullptr) PhysicsWorld::Current().RemoveWheel(*this);
}

void WheelCollider::SetRadius(float radius) {
  if (Valid(radius, "radius", true)) radius_ = radius;
}

void WheelCollider::SetSuspensionDistance(float distance) {
  if (Valid(distance, "suspensionDistance", false)) suspensionDistance_ = distance;
}

void WheelCollider::SetSuspensionSpring(const JointSpring& spring) {
  // Taken whole or not at all: the first bad member stops the chain and spring_ stays as it was. A
  // target position of 1.4 is stored as 1, while -0.1 is refused.
  if (Valid(spring.spring, "suspensionSpring", false) && Valid(spring.damper, "suspensionSpring", false) &&
      Valid(spring.targetPosition, "suspensionSpring", false))
    spring_ = {spring.spring, spring.damper, std::fmin(spring.targetPosition, 1.0f)};
}

void WheelCollider::SetFriction(float friction) {
  if (Valid(friction, "friction", false)) friction_ = friction;
}

void WheelCollider::SetMotorTorque(float torque) {
  // The sign carries the direction, so only finiteness matters; in the else branch Valid is
  // certain to fail and is called for its error message.
  if (std::isfinite(torque)) motorTorque_ = torque;
  else Valid(torque, "motorTorque", false);
}

void WheelCollider::SetBrakeTorque(float torque) {
  if (Valid(torque, "brakeTorque", false)) brakeTorque_ = torque;
}

void WheelCollider::SetSteerAngle(float degrees) {
  if (std::isfinite(degrees)) steerAngle_ = degrees;
  else Valid(degrees, "steerAngle", false);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  return state_ != nullptr && state_->body != nullptr ? state_->body->rigidbody : nullptr;
}

bool WheelCollider::isGrounded() const {
  if (state_ == nullptr || state_->body == nullptr || state_->body->vehicle == nullptr || state_->index < 0) return false;
  return state_->body->vehicle->getWheelInfo(state_->index).m_raycastInfo.m_isInContact;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  // A true result also proves that state, body, vehicle and index are usable below; on false `hit`
  // is left untouched.
  if (!isGrounded()) return false;
  const btWheelInfo& info = state_->body->vehicle->getWheelInfo(state_->index);
  hit.point = FromBullet(info.m_raycastInfo.m_contactPointWS);
  hit.normal = FromBullet(info.m_raycastInfo.m_contactNormalWS);
  hit.force = info.m_wheelsSuspensionForce;
  hit.collider = state_->ground.get();
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  if (state_ == nullptr) {
    position = transform().position();
    rotation = transform().rotation();
    return;
  }
  PhysicsWorld::Current().GetWheelPose(*state_, position, rotation);
}

}  // namespace engine
