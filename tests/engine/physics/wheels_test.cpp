#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Rigidbody;
using engine::Vector3;
using engine::WheelCollider;

// A 1 t car, 2 m × 0.5 m × 4 m, on four wheels on a flat mesh. Resting per wheel: 2452 N on a
// 35000 N/m spring relaxed 0.15 m below the anchor: 0.07 m of compression.
class WheelsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::FlatMesh("Road", 20, 10.0f);
    engine::GameObject* car = test::Box("Car", {0, 0.5f, 0}, {2, 0.5f, 4}, true);
    car->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
    body = car->GetComponent<Rigidbody>();
    body->SetMass(1000.0f);
    body->SetCenterOfMass({0, 0.3f, 0});
    for (Vector3 anchor : {Vector3{-0.8f, 0.3f, 1.3f}, Vector3{0.8f, 0.3f, 1.3f}, Vector3{-0.8f, 0.3f, -1.3f}, Vector3{0.8f, 0.3f, -1.3f}}) {
      engine::GameObject* object = engine::GameObject::Create("Wheel", &car->transform());
      object->transform().SetLocalPosition(anchor);
      WheelCollider* wheel = object->AddComponent<WheelCollider>();
      wheel->SetRadius(0.35f);
      wheels.push_back(wheel);
    }
  }
  void Drive(float motor, float brake, float steer) {
    for (size_t i = 0; i < wheels.size(); ++i) {
      wheels[i]->SetMotorTorque(motor);
      wheels[i]->SetBrakeTorque(brake);
      wheels[i]->SetSteerAngle(i < 2 ? steer : 0.0f);
    }
  }
  float Speed() const { return body->velocity().Magnitude(); }

  Rigidbody* body = nullptr;
  std::vector<WheelCollider*> wheels;
};

TEST_F(WheelsTest, RestsOnSuspension) {
  Frames(100, 0.02f);
  for (WheelCollider* wheel : wheels) {
    ASSERT_TRUE(wheel->isGrounded());
    engine::WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Road");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.force, 1000.0f * 9.81f / 4.0f, 50.0f);
    Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.35f, 0.01f);  // the wheel stands on the road
  }
  // Origin + 0.3 (anchor) − 0.08 (extended suspension) − 0.35 (radius) = road.
  EXPECT_NEAR(body->position().y, 0.13f, 0.01f);
  EXPECT_LT(Speed(), 0.01f);
}

TEST_F(WheelsTest, AcceleratesThenBrakes) {
  Frames(50, 0.02f);
  Drive(500.0f, 0.0f, 0.0f);
  Frames(50, 0.02f);  // ≈ 4 × 500 / 0.35 N on 1 t: ≈ 5.7 m/s²
  EXPECT_GT(body->velocity().z, 4.0f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);
  Vector3 position;
  engine::Quaternion rotation;
  wheels[0]->GetWorldPose(position, rotation);
  EXPECT_GT(engine::Quaternion::Angle(rotation, body->rotation()), 1.0f);  // rolled
  const float driven = Speed();
  Drive(0.0001f, 3000.0f, 0.0f);
  Frames(10, 0.02f);
  EXPECT_LT(Speed(), driven - 1.0f);
  Frames(100, 0.02f);
  EXPECT_LT(Speed(), 0.05f);
}

TEST_F(WheelsTest, PositiveSteerAngleTurnsRight) {
  Frames(50, 0.02f);
  Drive(400.0f, 0.0f, 20.0f);
  Frames(100, 0.02f);
  EXPECT_GT(body->position().x, 1.0f);
  EXPECT_GT(body->transform().forward().x, 0.2f);
  EXPECT_GT(body->transform().up().y, 0.95f);  // still on its wheels
  Vector3 position;
  engine::Quaternion rotation;
  wheels[0]->GetWorldPose(position, rotation);
  // The front wheel's axle (untouched by rolling) is turned 20° right of the body's.
  EXPECT_NEAR(Vector3::SignedAngle(body->rotation() * Vector3::right, rotation * Vector3::right, body->transform().up()), 20.0f, 0.5f);
}

TEST_F(WheelsTest, KinematicCarKeepsGroundContactWithoutForces) {
  body->SetIsKinematic(true);
  body->SetPosition({0, 0.1f, 0});
  Drive(1000.0f, 0.0f, 0.0f);
  Frames(20, 0.02f);
  EXPECT_NEAR(body->position().y, 0.1f, 1e-5f);
  EXPECT_NEAR(body->position().z, 0.0f, 1e-5f);
  EXPECT_TRUE(wheels[0]->isGrounded());
}

// A wheel's ray starts above its own chassis box and crosses it: the chassis is skipped, another
// car below is the ground.
TEST_F(WheelsTest, WheelRaysSkipTheirOwnBodyButLandOnAnotherCar) {
  engine::GameObject* truck = test::Box("Truck", {0, 0.5f, 0}, {4, 1, 6}, true);
  truck->GetComponent<Rigidbody>()->SetIsKinematic(true);
  body->gameObject().GetComponent<engine::BoxCollider>()->SetCenter(Vector3::zero);  // under the wheel anchors
  body->SetIsKinematic(true);
  body->SetPosition({0, 1.1f, 0});
  Frames(2, 0.02f);
  for (WheelCollider* wheel : wheels) {
    engine::WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, truck->GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  }
}

}  // namespace
