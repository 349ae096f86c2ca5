#pragma once
// Catches loose physics objects (never the cars), spins them and pulls them to its centre until
// they are gone.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace game {

class SC_RigidbodyMagnet final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr float kCaughtLifetime = 2.5f;
  static constexpr float kMaxSpin = 165.0f;  // degrees per second about x and z
  static constexpr float kYawSpin = 255.0f;
  // Room for the bodies in the field at once, so a catch during a race allocates nothing.
  static constexpr size_t kCaughtReserved = 8;

  float magnetForce = 100.0f;
  engine::Vector3 m_EulerAngleVelocity;  // degrees per second
  float rX = 0.0f;
  float rY = 0.0f;
  bool ifKinematic = false;
  bool DesableAnimator = false;

  const std::vector<engine::Ref<engine::Rigidbody>>& CaughtRigidbodies() const { return caughtRigidbodies; }
  // Bodies caught so far, the ones already gone included.
  int CaughtCount() const { return caughtCount; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("magnetForce", magnetForce);
    v("ifKinematic", ifKinematic);
    v("DesableAnimator", DesableAnimator);
  }

 protected:
  void OnCreate() override { caughtRigidbodies.reserve(kCaughtReserved); }
  void FixedUpdate() override;

 private:
  std::vector<engine::Ref<engine::Rigidbody>> caughtRigidbodies;
  int caughtCount = 0;
};

}  // namespace game
