/*
 * Runs components that depend on physics in a small scene: trigger gates that react to a moving
 * box, and a body turned at a set speed. Frames advances the engine in steps of 0.02 s, and the
 * expected results follow from speed multiplied by time.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "framework/components/small_components.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class PhysicsComponents : public test::EngineTest {
 protected:
  // Creates a box that drifts at a constant velocity. Gravity is off so that it keeps its height
  // and meets the gate.
  GameObject* Mover(Vector3 position, Vector3 velocity) {
    GameObject* object = test::Box("Car", position, {0.5f, 0.5f, 0.5f}, true);
    auto& body = *object->GetComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return object;
  }
  // As a trigger the gate reports the box entering without blocking it, and it has no body of its
  // own.
  GameObject* Gate(Vector3 position) {
    GameObject* gate = test::Box("Gate", position, {2, 2, 2}, false);
    gate->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return gate;
  }
};

TEST_F(PhysicsComponents, TriggerRelayRaisesAndDisablerDeactivatesTheEnteringObject) {
  auto* relay = Gate({0, 0, 5})->AddComponent<framework::TriggerEnterEventResender>();
  int entered = 0;
  relay->EnteredTrigger.Subscribe([&] { ++entered; });
  Gate({20, 0, 5})->AddComponent<framework::DisableOnTriggerEnter>();
  // The two pairs are 20 apart on x, so each box meets one gate. In 30 * 0.02 = 0.6 s at speed 10
  // a box covers about 6 units, past the gate's centre at z = 5.
  GameObject* car = Mover({0, 0, 0}, {0, 0, 10});
  GameObject* other = Mover({20, 0, 0}, {0, 0, 10});
  Frames(30, 0.02f);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(car->activeSelf());
  EXPECT_FALSE(other->activeSelf());
}

TEST_F(PhysicsComponents, RigidbodyRotationTurnsAtItsSpeed) {
  GameObject* spinner = test::Box("Spinner", {0, 0, 0}, {1, 1, 1}, true);
  auto& body = *spinner->GetComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);
  auto* rotation = spinner->AddComponent<framework::RigidbodyRotation>();
  rotation->m_Rigidbody = &body;
  rotation->axis = {0, 1, 0};
  rotation->speed = 90;
  Frames(50, 0.02f);  // about one second
  // One frame turns 90 * 0.02 = 1.8 degrees, so a tolerance of 3 allows the physics steps to be
  // one ahead or behind.
  EXPECT_NEAR(engine::Quaternion::Angle(body.rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.0f, 3.0f);
}

}  // namespace
