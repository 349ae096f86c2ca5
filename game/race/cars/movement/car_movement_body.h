#pragma once
// What the movement module touches of a car: its body and its wheels. The car implements these
// over the physics engine (physics_car_movement_body.h); tests implement them with plain fields,
// so the driving logic runs without a physics world.
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"

namespace game {

class ICarMovementBody {
 public:
  virtual engine::Vector3 position() const = 0;
  virtual engine::Quaternion rotation() const = 0;
  virtual engine::Vector3 velocity() const = 0;
  virtual void SetVelocity(const engine::Vector3& velocity) = 0;
  // Takes effect in the next physics step.
  virtual void MoveRotation(const engine::Quaternion& rotation) = 0;
  virtual void AddForce(const engine::Vector3& force, engine::ForceMode mode) = 0;

 protected:
  ~ICarMovementBody() = default;
};

class ICarMovementWheel {
 public:
  virtual void SetMotorTorque(float torque) = 0;
  virtual void SetBrakeTorque(float torque) = 0;
  virtual void SetSteerAngle(float degrees) = 0;

 protected:
  ~ICarMovementWheel() = default;
};

// The car's wheels in the three roles; a wheel may stand in several lists.
struct CarMovementWheelSet {
  std::vector<ICarMovementWheel*> wheels;
  std::vector<ICarMovementWheel*> driveWheels;
  std::vector<ICarMovementWheel*> turnWheels;
};

}  // namespace game
