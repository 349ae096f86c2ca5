/*
 * Runs small scenes of boxes through the engine's frames and checks which trigger and collision
 * calls reach each side, how often and in what order. A recorder is put on an object before the
 * frames run, since it can only log what happens after it joins. Most scenes switch gravity off,
 * so positions follow from speed and time and the moment of contact can be worked out by hand. The
 * later tests change layers, colliders or listeners while objects overlap, and check that each
 * entry still gets its exit.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using test::PhysicsRecorder;

class ContactsTest : public test::EngineTest {
 protected:
  // A body with no gravity and one collider, moving at `velocity`.
  GameObject* Mover(const std::string& name, Vector3 position, Vector3 velocity, bool trigger) {
    // The last argument asks for a Rigidbody, which is fetched below. The box reaches 0.25 m from
    // its centre each way, a figure the distances in the tests rest on.
    GameObject* object = test::Box(name, position, {0.5f, 0.5f, 0.5f}, true);
    object->GetComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
    Rigidbody& body = *object->GetComponent<Rigidbody>();
    // Without gravity the velocity stays as set until something solid is hit, so position is start
    // plus velocity times time.
    body.SetUseGravity(false);
    body.SetVelocity(velocity);
    return object;
  }
  GameObject* StaticTrigger(const std::string& name, Vector3 position) {
    // Has no Rigidbody and reaches 1 m each way from `position`.
    GameObject* object = test::Box(name, position, {2, 2, 2}, false);
    object->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return object;
  }
};

TEST_F(ContactsTest, MovingBodyThroughStaticTrigger) {
  PhysicsRecorder& gate = *StaticTrigger("Gate", {0, 0, 5})->AddComponent<PhysicsRecorder>();
  PhysicsRecorder& car = *Mover("Car", {0, 0, 0}, {0, 0, 10}, false)->AddComponent<PhysicsRecorder>();
  // The car covers 12 m in all, well past the gate. The gate spans z = 4 to 6 and the car adds
  // 0.25 at each end, so the overlap lasts about 12 steps.
  Frames(60, 0.02f);  // 0.2 m per step: inside from z = 3.75 to 6.25
  // One entry and one exit for the whole overlap; the steps between are counted in `stays`.
  EXPECT_EQ(gate.calls, (std::vector<std::string>{"enter Car", "exit Car"}));
  EXPECT_EQ(car.calls, (std::vector<std::string>{"enter Gate", "exit Gate"}));
  EXPECT_GE(gate.stays, 3);
  EXPECT_EQ(gate.stays, car.stays);
}

TEST_F(ContactsTest, TwoMovingTriggersMeetAndPart) {
  // The centres start 6 m apart and close at 10 m/s, so the boxes meet at 0.55 s and part at 0.65
  // s. After 1.2 s an undisturbed Left is at -3 + 5 × 1.2 = 3.
  PhysicsRecorder& left = *Mover("Left", {-3, 0, 0}, {5, 0, 0}, true)->AddComponent<PhysicsRecorder>();
  PhysicsRecorder& right = *Mover("Right", {3, 0, 0}, {-5, 0, 0}, true)->AddComponent<PhysicsRecorder>();
  Frames(60, 0.02f);
  EXPECT_EQ(left.calls, (std::vector<std::string>{"enter Right", "exit Right"}));
  EXPECT_EQ(right.calls, (std::vector<std::string>{"enter Left", "exit Left"}));
  EXPECT_NEAR(left.transform().position().x, 3.0f, 0.01f);  // triggers never push
}

TEST_F(ContactsTest, TriggerOnChildReportsToBodyObjectToo) {
  GameObject* car = Mover("Car", {0, 0, 0}, {0, 0, 10}, false);
  PhysicsRecorder& root = *car->AddComponent<PhysicsRecorder>();
  // Its front face is at z = 0.6, ahead of the car's own at 0.25. It therefore reaches the wall's
  // face at 4.9 first, after 4.3 m, and the first call the root hears comes from the sensor and
  // not from the car's solid box.
  GameObject* sensor = test::Box("Sensor", {0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}, false, &car->transform());
  sensor->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  PhysicsRecorder& child = *sensor->AddComponent<PhysicsRecorder>();
  test::Box("Wall", {0, 0, 5}, {4, 4, 0.2f}, false)->SetTag("Wall");
  Frames(30, 0.02f);
  ASSERT_FALSE(child.calls.empty());
  EXPECT_EQ(child.calls.front(), "enter Wall");
  EXPECT_EQ(root.calls.front(), "enter Wall");  // the body's object hears its child trigger
}

// A box made with its size and kind on an active object is that trigger from the first step.
TEST_F(ContactsTest, BoxMadeWithItsSizeAndKindIsThatTrigger) {
  GameObject* gate = GameObject::Create("Gate");
  auto* box = gate->AddComponent<engine::BoxCollider>(Vector3{4, 2, 2}, true);
  EXPECT_EQ(box->size(), (Vector3{4, 2, 2}));
  EXPECT_TRUE(box->isTrigger());
  // 1.6 m to the side: inside the 4 m box, outside a default one; a solid box would stop it.
  PhysicsRecorder& mover = *Mover("Mover", {1.6f, 0, -3}, {0, 0, 5}, false)->AddComponent<PhysicsRecorder>();
  // Six metres of travel take the mover from z = -3 to 3, through the gate's z = -1 to 1 and out
  // again.
  Frames(60, 0.02f);
  EXPECT_EQ(mover.calls, (std::vector<std::string>{"enter Gate", "exit Gate"}));

  // A zero in one axis is enough for a refusal. The component is still added, and keeps the
  // default size of one.
  GameObject::Create("Flat")->AddComponent<engine::BoxCollider>(Vector3{1, 0, 1}, false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BoxCollider: refused a size that is not positive and finite"));
  EXPECT_EQ(GameObject::Find("Flat")->GetComponent<engine::BoxCollider>()->size(), Vector3::one);
}

TEST_F(ContactsTest, DestroyedAndDisabledCollidersSendExits) {
  GameObject* gate = StaticTrigger("Gate", {0, 0, 0});
  PhysicsRecorder& inside = *Mover("Inside", {0, 0, 0}, Vector3::zero, false)->AddComponent<PhysicsRecorder>();
  // Both bodies lie inside the gate, but 0.6 m apart on x and z, more than the 0.5 m at which they
  // would touch. That keeps calls about each other out of the lists.
  PhysicsRecorder& other = *Mover("Other", {0.6f, 0, 0.6f}, Vector3::zero, false)->AddComponent<PhysicsRecorder>();
  Frames(2, 0.02f);
  ASSERT_EQ(inside.calls, (std::vector<std::string>{"enter Gate"}));
  engine::Destroy(gate);
  EXPECT_EQ(inside.calls, (std::vector<std::string>{"enter Gate", "exit Gate"}));  // at once
  // Other was in the gate that has just been destroyed. Losing its own collider as well must leave
  // it with a single exit.
  other.GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(other.calls, (std::vector<std::string>{"enter Gate", "exit Gate"}));
  // Later steps must not report the ended contact a second time.
  Frames(3, 0.02f);
  EXPECT_EQ(inside.calls.size(), 2u);
}

TEST_F(ContactsTest, CollisionEnterReportsOtherSide) {
  // The top face is at y = 0, where the contact point is expected. The crate's underside starts
  // 0.5 m above it.
  GameObject* ground = test::Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, false);
  ground->SetTag("Road");
  ground->SetLayer(engine::LayerMask::NameToLayer("Road"));
  PhysicsRecorder& crate = *test::Box("Crate", {0, 1, 0}, Vector3::one, true)->AddComponent<PhysicsRecorder>();
  PhysicsRecorder& floor = *ground->AddComponent<PhysicsRecorder>();
  Frames(60, 0.02f);
  ASSERT_EQ(crate.calls, (std::vector<std::string>{"collision Ground"}));  // once, though it rests there
  EXPECT_EQ(floor.calls, (std::vector<std::string>{"collision Crate"}));
  const engine::Collision& hit = crate.collisions.front();
  EXPECT_EQ(hit.tag(), "Road");
  EXPECT_EQ(hit.layer(), engine::LayerMask::NameToLayer("Road"));
  // The ground was made without a body, so the crate's report has none to name.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GT(hit.contactCount, 0);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the crate
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
  // The same contact seen from the floor: each side gets the normal that points from the other
  // towards itself.
  EXPECT_NEAR(floor.collisions.front().contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(ContactsTest, CollisionMatrixSeparatesPair) {
  const int car = engine::LayerMask::NameToLayer("Car");
  const int obstacle = engine::LayerMask::NameToLayer("Obstacle");
  engine::Physics::IgnoreLayerCollision(car, obstacle);
  // Asked in the opposite order to the one it was set in, because the setting belongs to the pair.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(obstacle, car));
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(car, car));
  test::Box("Block", {0, -0.5f, 0}, {20, 1, 20}, false)->SetLayer(obstacle);
  GameObject* ghost = test::Box("Ghost", {0, 1, 0}, Vector3::one, true);
  ghost->SetLayer(car);
  PhysicsRecorder& recorder = *ghost->AddComponent<PhysicsRecorder>();
  // The control: it lands on the same block and rests with its centre at 0.5, so the ghost's fall
  // is due to its layer.
  GameObject* solid = test::Box("Solid", {5, 1, 0}, Vector3::one, true);  // Default layer
  Frames(60, 0.02f);
  // Free fall for 1.2 s at Earth's gravity is about 7 m, so the limit leaves ample room.
  EXPECT_LT(ghost->transform().position().y, -3.0f);
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
}

// Listeners are remembered per collider; these change them while contacts go on.
TEST_F(ContactsTest, ListenersAddedOrRemovingTheColliderMidContactAreHeardAsBefore) {
  // Switches off its own collider from inside the callback, while the entry is still being handed
  // to the object's listeners.
  struct DisableOnEnter final : engine::Component, engine::PhysicsListener {
    void OnTriggerEnter(engine::Collider&) override { GetComponent<engine::BoxCollider>()->SetEnabled(false); }
  };
  StaticTrigger("Gate", {0, 0, 0});
  GameObject* car = Mover("Car", {0, 0, 0}, Vector3::zero, false);
  PhysicsRecorder& first = *car->AddComponent<PhysicsRecorder>();
  Frames(3, 0.02f);
  ASSERT_EQ(first.calls, (std::vector<std::string>{"enter Gate"}));
  const int staysBefore = first.stays;
  PhysicsRecorder& late = *car->AddComponent<PhysicsRecorder>();  // joins while the car stays inside
  Frames(2, 0.02f);
  // One stay per step for each listener. The late one gets no entry, as the overlap began before
  // it joined.
  EXPECT_EQ(first.stays, staysBefore + 2);
  EXPECT_EQ(late.stays, 2);
  EXPECT_TRUE(late.calls.empty());

  // The first listener takes the collider away on entry: its exit goes out at once, and the
  // listener behind it still hears the entry after that.
  GameObject* other = Mover("Other", {0.5f, 0, 0}, Vector3::zero, false);
  // Added before the recorder so that it hears the entry first; the order of calls expected below
  // depends on it.
  other->AddComponent<DisableOnEnter>();
  PhysicsRecorder& behind = *other->AddComponent<PhysicsRecorder>();
  Frames(2, 0.02f);
  EXPECT_EQ(behind.calls, (std::vector<std::string>{"exit Gate", "enter Gate"}));
  EXPECT_FALSE(other->GetComponent<engine::BoxCollider>()->enabled());
}

}  // namespace
