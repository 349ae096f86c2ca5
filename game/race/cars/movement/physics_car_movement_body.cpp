/*
 * Passes the movement module's reads and commands on to the engine's body and wheels, fetching the
 * object from its reference on each call because it may be gone by then. The wheel set hands out
 * raw pointers into its own adapter vector, so all adapters must exist before the first pointer is
 * taken, as growth of the vector may move them. Those pointers hold until the next Set.
 */
#include "game/race/cars/movement/physics_car_movement_body.h"

namespace game {

engine::Vector3 PhysicsCarMovementBody::position() const {
  engine::Rigidbody* body = body_.get();
  return body != nullptr ? body->position() : engine::Vector3::zero;
}

engine::Quaternion PhysicsCarMovementBody::rotation() const {
  engine::Rigidbody* body = body_.get();
  return body != nullptr ? body->rotation() : engine::Quaternion::identity;
}

engine::Vector3 PhysicsCarMovementBody::velocity() const {
  engine::Rigidbody* body = body_.get();
  return body != nullptr ? body->velocity() : engine::Vector3::zero;
}

void PhysicsCarMovementBody::SetVelocity(const engine::Vector3& velocity) {
  if (engine::Rigidbody* body = body_.get()) body->SetVelocity(velocity);
}

void PhysicsCarMovementBody::MoveRotation(const engine::Quaternion& rotation) {
  if (engine::Rigidbody* body = body_.get()) body->MoveRotation(rotation);
}

void PhysicsCarMovementBody::AddForce(const engine::Vector3& force, engine::ForceMode mode) {
  if (engine::Rigidbody* body = body_.get()) body->AddForce(force, mode);
}

void PhysicsCarMovementWheel::SetMotorTorque(float torque) {
  if (engine::WheelCollider* w = wheel_.get()) w->SetMotorTorque(torque);
}

void PhysicsCarMovementWheel::SetBrakeTorque(float torque) {
  if (engine::WheelCollider* w = wheel_.get()) w->SetBrakeTorque(torque);
}

void PhysicsCarMovementWheel::SetSteerAngle(float degrees) {
  if (engine::WheelCollider* w = wheel_.get()) w->SetSteerAngle(degrees);
}

void PhysicsCarMovementWheels::Set(const WheelList& wheels, const WheelList& driveWheels,
                                   const WheelList& turnWheels) {
  // This ends the adapters that the previous wheel set points to, so pointers copied from an
  // earlier wheelSet() must not be used after this call.
  adapters_.clear();
  // One adapter per distinct collider, made before any pointer into the list is taken.
  for (const WheelList* list : {&wheels, &driveWheels, &turnWheels}) {
    for (const auto& wheel : *list) {
      bool known = false;
      // Wheels are matched by collider, so four wheels of which two drive and two turn give four
      // adapters, not eight, and each role list reaches the same adapter for the same wheel.
      // References that read as null compare equal and share one adapter.
      for (const PhysicsCarMovementWheel& adapter : adapters_) known = known || adapter.wheel() == wheel.get();
      if (!known) adapters_.emplace_back(wheel);
    }
  }
  wheelSet_ = {};
  // The role lists keep the order of the lists passed in.
  for (const auto& wheel : wheels) wheelSet_.wheels.push_back(AdapterOf(wheel));
  for (const auto& wheel : driveWheels) wheelSet_.driveWheels.push_back(AdapterOf(wheel));
  for (const auto& wheel : turnWheels) wheelSet_.turnWheels.push_back(AdapterOf(wheel));
}

ICarMovementWheel* PhysicsCarMovementWheels::AdapterOf(const engine::Ref<engine::WheelCollider>& wheel) {
  for (PhysicsCarMovementWheel& adapter : adapters_) {
    if (adapter.wheel() == wheel.get()) return &adapter;
  }
  return nullptr;
}

}  // namespace game
