/*
 * Stands in for the physics body and wheels behind the movement interfaces. A test sets the pose
 * and velocity, runs the module, then reads what was written. Each write overwrites the one before
 * it, so the fields show the last call.
 */
#pragma once
// A car body and wheels with plain fields: what the movement module wrote is read back directly.
#include <vector>

#include "game/race/cars/movement/car_movement_body.h"

namespace test {

struct FakeBody final : game::ICarMovementBody {
  engine::Vector3 bodyPosition;
  engine::Quaternion bodyRotation;
  engine::Vector3 bodyVelocity;
  // Kept apart from bodyRotation: a requested rotation does not change what rotation() returns
  // until the test copies it over. SetVelocity, in contrast, is visible through velocity() at
  // once.
  engine::Quaternion movedRotation;
  int rotationMoves = 0;
  engine::Vector3 force;
  engine::ForceMode forceMode = engine::ForceMode::Force;

  engine::Vector3 position() const override { return bodyPosition; }
  engine::Quaternion rotation() const override { return bodyRotation; }
  engine::Vector3 velocity() const override { return bodyVelocity; }
  void SetVelocity(const engine::Vector3& v) override { bodyVelocity = v; }
  void MoveRotation(const engine::Quaternion& r) override {
    movedRotation = r;
    ++rotationMoves;
  }
  void AddForce(const engine::Vector3& f, engine::ForceMode mode) override {
    force = f;
    forceMode = mode;
  }
};

struct FakeWheel final : game::ICarMovementWheel {
  // Torques start at -1 so that a written 0 can be told from a wheel that was not written to.
  float motorTorque = -1.0f;
  float brakeTorque = -1.0f;
  float steerAngle = 0.0f;

  void SetMotorTorque(float t) override { motorTorque = t; }
  void SetBrakeTorque(float t) override { brakeTorque = t; }
  void SetSteerAngle(float d) override { steerAngle = d; }
};

// Four wheels: front pair steers, rear pair drives.
struct FakeWheels {
  FakeWheel frontLeft, frontRight, rearLeft, rearRight;

  // The set points into this object, so the FakeWheels must stay in place and outlive whatever
  // uses the set.
  game::CarMovementWheelSet Set() {
    return {{&frontLeft, &frontRight, &rearLeft, &rearRight}, {&rearLeft, &rearRight}, {&frontLeft, &frontRight}};
  }
};

}  // namespace test
