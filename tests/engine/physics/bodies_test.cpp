/*
 * Runs rigid bodies through the engine's physics step and compares velocity, pose and transform
 * with values worked out by hand. The usual path is to create a box, set up its body, queue forces
 * or moves, advance the fixture by frames of 0.02 seconds, and read the state back. Forces and
 * MovePosition take effect in the next step, while SetPosition and SetIsKinematic act at once, so
 * where a Frame call stands decides what a test proves. The closing fixture covers child colliders
 * being swapped under one body.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/allocations/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

class BodiesTest : public test::EngineTest {
 protected:
  // Without gravity and angular drag, a body changes its motion just through what the test does to
  // it. Linear drag keeps its default, and the exact velocities expected below count on that
  // default slowing nothing. The mass of 2 makes a missing division by mass visible.
  Rigidbody& FloatingBody(Vector3 position, float mass = 2.0f) {
    Rigidbody& body = *test::Box("Body", position, Vector3::one, true)->GetComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    return body;
  }
};

TEST_F(BodiesTest, BoxFallsAndRestsOnPlane) {
  // The ground is 1 thick and centred at -0.5, so its top is at y = 0 and the unit crate should
  // rest with its centre at 0.5.
  test::Box("Ground", {0, -0.5f, 0}, {100, 1, 100}, false);
  Rigidbody& body = *test::Box("Crate", {0, 3, 0}, Vector3::one, true)->GetComponent<Rigidbody>();
  // After 0.4 seconds of free fall the crate has dropped about 0.8, to roughly 2.2. The further
  // 2.6 seconds leave ample time to land and settle.
  Frames(20, 0.02f);
  EXPECT_LT(body.transform().position().y, 2.5f);  // falling, and the transform follows the body
  Frames(130, 0.02f);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.05f);
  EXPECT_NEAR(body.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(BodiesTest, EachForceModeGivesItsVelocityAfterOneStep) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one 0.02 s step of 10 units on 2 kg
  };
  // The four results are 0.1, 0.2, 5 and 10. Force and Acceleration are scaled by the step time,
  // Force and Impulse are divided by the mass, so no two modes can be confused.
  const Case cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                        {ForceMode::Acceleration, 10.0f * 0.02f},
                        {ForceMode::Impulse, 10.0f / 2.0f},
                        {ForceMode::VelocityChange, 10.0f}};
  float z = 0.0f;
  for (const Case& c : cases) {
    // Bodies from earlier cases stay in the scene, so each new one is placed 10 further along z,
    // clear of the others' paths along x.
    Rigidbody& body = FloatingBody({0, 0, z += 10.0f});
    body.AddForce({10, 0, 0}, c.mode);
    Frame(0.02f);
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(body.angularVelocity().Magnitude(), 0.0f, 1e-6f);
  }
}

TEST_F(BodiesTest, RelativeForceFollowsBodyAxesAndOffCentreForceSpins) {
  Rigidbody& turned = FloatingBody({0, 0, 0});
  turned.SetRotation(engine::Quaternion::Euler(0, 90, 0));  // its forward is world +x
  turned.AddRelativeForce({0, 0, 4}, ForceMode::VelocityChange);
  Rigidbody& pushed = FloatingBody({10, 0, 0});
  // The impulse of 1 on 2 kg gives 0.5 along z. Its arm of 0.5 along x also produces a torque
  // around y, whose sign the test leaves open.
  pushed.AddForceAtPosition({0, 0, 1}, pushed.position() + Vector3{0.5f, 0, 0}, ForceMode::Impulse);
  Frame(0.02f);
  EXPECT_NEAR(turned.velocity().x, 4.0f, 1e-4f);
  EXPECT_NEAR(turned.velocity().z, 0.0f, 1e-4f);
  EXPECT_NEAR(pushed.velocity().z, 0.5f, 1e-4f);
  EXPECT_GT(std::abs(pushed.angularVelocity().y), 0.1f);
}

TEST_F(BodiesTest, DragScalesVelocityEachStep) {
  Rigidbody& body = FloatingBody({0, 0, 0});
  body.SetDrag(5.0f);
  body.SetAngularDrag(2.0f);
  body.SetVelocity({10, 0, 0});
  body.SetAngularVelocity({0, 1, 0});
  Frame(0.02f);
  // Drag divides the velocity by 1 + drag × step: 10 / 1.1 = 9.09, not the 9.0 that multiplying by
  // 1 - 0.1 would give. However large the drag, this form cannot reverse the motion.
  EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
  EXPECT_NEAR(body.angularVelocity().y, 1.0f / (1.0f + 2.0f * 0.02f), 1e-4f);
}

TEST_F(BodiesTest, KinematicToggleKeepsPose) {
  Rigidbody& body = *test::Box("Body", {0, 5, 0}, Vector3::one, true)->GetComponent<Rigidbody>();
  body.SetAngularVelocity({0, 2, 0});
  // Falling and spinning first gives the body a pose that differs from its starting one, so a
  // toggle that restored the old pose would be noticed.
  Frames(10, 0.02f);
  const Vector3 position = body.position();
  const engine::Quaternion rotation = body.rotation();
  body.SetIsKinematic(true);
  EXPECT_EQ(body.position(), position);
  Frames(10, 0.02f);
  EXPECT_NEAR(Vector3::Distance(body.position(), position), 0.0f, 1e-5f);
  EXPECT_NEAR(engine::Quaternion::Angle(body.rotation(), rotation), 0.0f, 0.01f);
  body.SetIsKinematic(false);
  EXPECT_NEAR(Vector3::Distance(body.position(), position), 0.0f, 1e-5f);
  Frame(0.02f);
  EXPECT_LT(body.position().y, position.y);  // falls again from where it stood
}

// A traffic vehicle turns dynamic when a car hits it, mid-race: the body's new shape is built in
// room the world keeps.
TEST_F(BodiesTest, KinematicToggleAllocatesNothing) {
  Rigidbody& body = *test::Box("Body", {0, 5, 0}, Vector3::one, true)->GetComponent<Rigidbody>();
  // One step runs before the count is taken, so whatever it allocates is left out. Both directions
  // of the toggle then have to leave the count unchanged.
  Frame(0.02f);
  const int64_t before = test::AllocationCount();
  body.SetIsKinematic(true);
  body.SetIsKinematic(false);
  EXPECT_EQ(test::AllocationCount(), before);
}

TEST_F(BodiesTest, CentreOfMassOffsetDoesNotMoveOrigin) {
  Rigidbody& body = FloatingBody({1, 2, 3});
  body.SetRotation(engine::Quaternion::Euler(0, 90, 0));
  body.SetCenterOfMass({0, -0.5f, 0.4f});
  EXPECT_NEAR(Vector3::Distance(body.position(), {1, 2, 3}), 0.0f, 1e-5f);
  // The yaw of 90 turns the local z offset of 0.4 into world x, while y drops by 0.5: (1, 2, 3)
  // becomes (1.4, 1.5, 3).
  EXPECT_NEAR(Vector3::Distance(body.worldCenterOfMass(), {1.4f, 1.5f, 3}), 0.0f, 1e-5f);
  // Applied at the origin instead, this force would have an arm of 0.4 along x and spin the body
  // around y, moving the origin sideways.
  body.AddForce({0, 0, 50}, ForceMode::Force);  // at the centre of mass: no spin
  Frames(5, 0.02f);
  EXPECT_NEAR(body.angularVelocity().Magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(body.transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body.transform().position().y, 2.0f, 1e-5f);
}

TEST_F(BodiesTest, MoveAndTeleportApplyWhenTheyShould) {
  Rigidbody& body = FloatingBody({0, 0, 0});
  body.MovePosition({0, 0, 2});
  // Exact equality shows that the requested move is still pending.
  EXPECT_EQ(body.position(), Vector3::zero);  // in the next step
  Frame(0.02f);
  EXPECT_NEAR(body.position().z, 2.0f, 1e-5f);
  body.SetPosition({5, 0, 0});  // at once
  EXPECT_EQ(body.position(), (Vector3{5, 0, 0}));
  EXPECT_EQ(body.transform().position(), (Vector3{5, 0, 0}));
  body.transform().SetPosition({7, 0, 0});  // a moved transform moves the body
  Frame(0.02f);
  EXPECT_NEAR(body.position().x, 7.0f, 1e-5f);
}

TEST_F(BodiesTest, KinematicMovePushesDynamicBody) {
  Rigidbody& pusher = FloatingBody({0, 0, 0});
  pusher.SetIsKinematic(true);
  // The two unit boxes start with a gap of 0.2. The pusher ends at z = 1 with its front face at
  // 1.5, so the crate's centre must be near 2 or beyond, and 1.9 leaves some slack for contact.
  Rigidbody& crate = FloatingBody({0, 0, 1.2f});
  for (int i = 1; i <= 20; ++i) {
    // Targets are absolute positions, 0.05 further each frame, which amounts to 2.5 units per
    // second.
    pusher.MovePosition({0, 0, 0.05f * i});
    Frame(0.02f);
  }
  EXPECT_NEAR(pusher.position().z, 1.0f, 1e-4f);
  EXPECT_GT(crate.position().z, 1.9f);
}

// A kinematic body nobody moves leaves its transform alone, so the triggers below it are not looked
// at again every step; moved by a call, by its transform or by its parent, its transform follows.
TEST_F(BodiesTest, AStillKinematicBodyLeavesItsTransformAlone) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  Rigidbody& body = FloatingBody({0, 0, 0});
  body.transform().SetParent(&holder->transform());
  body.SetIsKinematic(true);
  // Two frames let the reparenting and the switch to kinematic settle before the change count is
  // sampled.
  Frames(2, 0.02f);
  const uint32_t still = body.transform().worldChangeCount();
  Frames(5, 0.02f);
  EXPECT_EQ(body.transform().worldChangeCount(), still);

  body.MovePosition({1, 0, 0});
  Frame(0.02f);
  EXPECT_NEAR(body.transform().position().x, 1.0f, 1e-5f);
  body.SetPosition({2, 0, 0});
  Frame(0.02f);
  EXPECT_NEAR(body.transform().position().x, 2.0f, 1e-5f);
  holder->transform().SetPosition({0, 3, 0});
  Frame(0.02f);
  EXPECT_NEAR(body.position().y, 3.0f, 1e-5f) << "the body follows its parent";
  EXPECT_NEAR(body.transform().position().y, 3.0f, 1e-5f);
  // Turned dynamic, it moves again under its own velocity.
  body.SetIsKinematic(false);
  // One step at speed 5 covers 5 × 0.02 = 0.1 along z, starting from 0.
  body.SetVelocity({0, 0, 5});
  Frame(0.02f);
  EXPECT_NEAR(body.transform().position().z, 0.1f, 1e-4f);
}

TEST_F(BodiesTest, PerBodyGravity) {
  Rigidbody& falling = *test::Box("Falling", {0, 0, 0}, Vector3::one, true)->GetComponent<Rigidbody>();
  Rigidbody& floating = FloatingBody({5, 0, 0});
  Frame(0.02f);
  // A single step gives -0.196. The other body must read exactly 0, since gravity is switched off
  // for it alone and the world's value stays as it was.
  EXPECT_NEAR(falling.velocity().y, -9.81f * 0.02f, 1e-4f);
  EXPECT_EQ(floating.velocity().y, 0.0f);
  EXPECT_EQ(engine::Physics::gravity(), (Vector3{0, -9.81f, 0}));
}

TEST_F(BodiesTest, ExplosionPushesAwayAndUpWithinRadius) {
  Rigidbody& near = FloatingBody({2, 0, 0});
  Rigidbody& far = FloatingBody({0, 0, 6});
  // The upward argument of 1 lowers the apparent source by 1, so a body level with the explosion
  // is also lifted.
  for (Rigidbody* body : {&near, &far}) body->AddExplosionForce(10.0f, Vector3::zero, 5.0f, 1.0f, ForceMode::VelocityChange);
  Frame(0.02f);
  // From (0, -1, 0) to (2, 0, 0): distance √5, strength 10 × (1 − √5 / 5).
  const float strength = 10.0f * (1.0f - std::sqrt(5.0f) / 5.0f);
  // The strength is about 5.53, split 2 to 1 between x and y, giving roughly 4.94 and 2.47. The
  // far body is 6 away, outside the radius of 5, and gets nothing.
  EXPECT_NEAR(near.velocity().x, strength * 2.0f / std::sqrt(5.0f), 1e-3f);
  EXPECT_NEAR(near.velocity().y, strength * 1.0f / std::sqrt(5.0f), 1e-3f);
  EXPECT_EQ(far.velocity(), Vector3::zero);
}

TEST_F(BodiesTest, NonFiniteInputIsRefusedAndLogged) {
  Rigidbody& body = FloatingBody({0, 0, 0});
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  body.AddForce({nan, 0, 0});
  body.AddForceAtPosition({1, 0, 0}, {inf, 0, 0});
  body.SetVelocity({0, inf, 0});
  body.SetPosition({0, 0, nan});
  body.MovePosition({inf, 0, 0});
  body.AddExplosionForce(nan, Vector3::zero, 5.0f);
  Frame(0.02f);
  EXPECT_EQ(body.position(), Vector3::zero);
  EXPECT_EQ(body.velocity(), Vector3::zero);
  // One error for each of the six calls above. A single bad argument rejects the whole call, as
  // with the finite force at an infinite position, so the body stays exactly at rest.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
}

}  // namespace

namespace {

using SwapTest = test::EngineTest;

TEST_F(SwapTest, SwappedBodyModelJoinsTheBody) {
  engine::GameObject* car = engine::GameObject::Create("Car");
  // The car has no box of its own. Its shape comes from child boxes created without bodies.
  auto& body = *car->AddComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  engine::GameObject* oldModel = test::Box("Old", {0, 0, 0}, {1, 1, 1}, false, &car->transform());
  engine::Destroy(oldModel);
  test::Box("New", {0, 0, 2}, {1, 1, 1}, false, &car->transform());
  // No frame runs between Destroy and the rays below, so the rebuild alone has to drop the old box
  // and take in the new one.
  body.RebuildColliders();
  body.SetCenterOfMass({0, 0, 2});
  engine::RaycastHit hit;
  // The old box spans z from -0.5 to 0.5 and the new one from 1.5 to 2.5, so each downward ray can
  // meet just one of them.
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 2}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "New");
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}));  // the old model is gone
  body.SetVelocity({0, 0, 1});
  Frames(10, 0.02f);
  EXPECT_NEAR(car->transform().position().z, 0.2f, 1e-4f);
  // Ten steps at speed 1 move the car by 0.2, and the child keeps its offset of 2.
  EXPECT_NEAR(car->transform().Find("New")->position().z, 2.2f, 1e-4f);
}

}  // namespace
