/*
 * Checks that animations driving an engine::Rigidbody bring it to the expected pose. A test starts
 * an animation on the fixture's layer, advances it with Tick, then runs a short Frame so a physics
 * step can carry out the move. The dynamic body is read before that Frame, the kinematic ones
 * after it, and this order is what the tests pin down.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "framework/animations/rigidbody_animations.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/framework/animations/animation_test.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace lerp = framework::LerpDataExtensions;

class RigidbodyAnimations : public test::AnimationTest {
 protected:
  engine::Rigidbody& Body(bool kinematic) {
    auto& body = *test::Box("Body", {0, 0, 0}, {1, 1, 1}, true)->GetComponent<engine::Rigidbody>();
    // With gravity off, the animation is what moves the body, so the expected positions need no
    // correction for falling.
    body.SetUseGravity(false);
    body.SetIsKinematic(kinematic);
    return body;
  }
};

TEST_F(RigidbodyAnimations, KinematicBodiesMoveAtTheStepOthersArePlaced) {
  engine::Rigidbody& kinematic = Body(true);
  engine::Rigidbody& dynamic = Body(false);
  framework::RigidbodyMovementAnimation moveKinematic(&kinematic), moveDynamic(&dynamic);
  // Body creates both boxes at the origin, so the two paths lie 10 apart on x to keep the boxes
  // from touching while they move.
  moveKinematic.Start(1.0f, lerp::GetLerpToData(Vector3{0, 0, 0}, Vector3{0, 0, 4}), layer, false);
  moveDynamic.Start(1.0f, lerp::GetLerpToData(Vector3{10, 0, 0}, Vector3{10, 0, 4}), layer, false);
  Tick(0.5f);
  // Half of the one-second run gives z = 4 * 0.5 = 2, already readable here without a physics
  // step.
  EXPECT_NEAR(dynamic.position().z, 2.0f, 1e-4f);
  Frame(0.02f);
  EXPECT_NEAR(kinematic.position().z, 2.0f, 1e-3f);
}

TEST_F(RigidbodyAnimations, PoseAndRotationAreMovedByThePhysicsStep) {
  engine::Rigidbody& body = Body(true);
  framework::RigidBodyPositionAndRotationAnimation pose(&body);
  const framework::PositionAndRotationData from{{0, 0, 0}, Quaternion::identity};
  const framework::PositionAndRotationData to{{0, 2, 0}, Quaternion::Euler(0, 90, 0)};
  pose.Start(1.0f, std::make_shared<framework::LerpablePositionAndRotationData>(from, to), layer, false);
  Tick(1.0f);
  Frame(0.02f);
  EXPECT_NEAR(body.position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(body.rotation(), to.rotation), 0.0f, 0.5f);

  framework::RigidbodyRotationAnimation turn(&body);
  // The turn begins at to.rotation, where the pose animation left the body, and goes back to
  // identity.
  turn.Start(1.0f, lerp::GetLerpToData(to.rotation, Quaternion::identity), layer, false);
  Tick(1.0f);
  Frame(0.02f);
  EXPECT_NEAR(Quaternion::Angle(body.rotation(), Quaternion::identity), 0.0f, 0.5f);
}

}  // namespace
