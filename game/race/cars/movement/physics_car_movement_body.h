#pragma once
// The movement module's body and wheels over the engine's rigid body and wheel colliders. A
// destroyed body or wheel reads as standing still and ignores commands, so a swapped car body
// never reaches a dead object.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/race/cars/movement/car_movement_body.h"

namespace game {

class PhysicsCarMovementBody final : public ICarMovementBody {
 public:
  explicit PhysicsCarMovementBody(engine::Ref<engine::Rigidbody> body = nullptr) : body_(body) {}
  void SetRigidbody(engine::Ref<engine::Rigidbody> body) { body_ = body; }

  engine::Vector3 position() const override;
  engine::Quaternion rotation() const override;
  engine::Vector3 velocity() const override;
  void SetVelocity(const engine::Vector3& velocity) override;
  void MoveRotation(const engine::Quaternion& rotation) override;
  void AddForce(const engine::Vector3& force, engine::ForceMode mode) override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};

class PhysicsCarMovementWheel final : public ICarMovementWheel {
 public:
  explicit PhysicsCarMovementWheel(engine::Ref<engine::WheelCollider> wheel) : wheel_(wheel) {}
  engine::WheelCollider* wheel() const { return wheel_.get(); }

  void SetMotorTorque(float torque) override;
  void SetBrakeTorque(float torque) override;
  void SetSteerAngle(float degrees) override;

 private:
  engine::Ref<engine::WheelCollider> wheel_;
};

// Owns one adapter per wheel collider and hands the module the three role lists over them.
class PhysicsCarMovementWheels {
 public:
  using WheelList = std::vector<engine::Ref<engine::WheelCollider>>;

  void Set(const WheelList& wheels, const WheelList& driveWheels, const WheelList& turnWheels);
  const CarMovementWheelSet& wheelSet() const { return wheelSet_; }

 private:
  ICarMovementWheel* AdapterOf(const engine::Ref<engine::WheelCollider>& wheel);

  std::vector<PhysicsCarMovementWheel> adapters_;
  CarMovementWheelSet wheelSet_;
};

}  // namespace game
