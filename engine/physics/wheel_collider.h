#pragma once
// A wheel on a ray: the suspension hangs from the wheel object's position (fully compressed) along
// the body's down axis. The spring is relaxed `targetPosition` × `suspensionDistance` below that
// point; the wheel reaches the ground up to that far (plus its radius). Forward is the body's +z,
// a positive steer angle turns the wheel to the right (+x).
#include <memory>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;
struct WheelState;

struct WheelHit {
  Vector3 point;
  Vector3 normal;
  float force = 0.0f;  // suspension force, N
  Collider* collider = nullptr;
};

struct JointSpring {
  float spring = 35000.0f;  // N/m
  float damper = 4500.0f;   // N·s/m
  float targetPosition = 0.5f;
};

class WheelCollider final : public Component {
 public:
  WheelCollider();
  ~WheelCollider() override;

  float radius() const { return radius_; }
  void SetRadius(float radius);  // positive and finite; 0 is refused with an error
  float suspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float distance);
  const JointSpring& suspensionSpring() const { return spring_; }
  void SetSuspensionSpring(const JointSpring& spring);
  // Grip: the largest friction force is this times the suspension force.
  float friction() const { return friction_; }
  void SetFriction(float friction);

  float motorTorque() const { return motorTorque_; }  // N·m, positive drives forward
  void SetMotorTorque(float torque);
  float brakeTorque() const { return brakeTorque_; }  // N·m; while braking the motor does not drive
  void SetBrakeTorque(float torque);
  float steerAngle() const { return steerAngle_; }    // degrees, positive = right
  void SetSteerAngle(float degrees);

  // The body the wheel drives, or null (no body: the wheel does nothing).
  Rigidbody* attachedRigidbody() const;
  bool isGrounded() const;
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel's centre and its rotation (steering and rolling included).
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  bool Valid(float value, const char* what, bool positive) const;

  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring spring_;
  float friction_ = 1.0f;
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  float steerAngle_ = 0.0f;
  std::unique_ptr<WheelState> state_;
};

}  // namespace engine
