// The road under a wheel from the wheel's own contact, against the ray it stands in for.
#include "game/race/cars/car_physics_queries.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;

// The world's rays, counted: a sample taken from a wheel's contact casts none.
class CountingQueries final : public game::CarPhysicsQueries {
 public:
  mutable int rays = 0;
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               engine::RaycastHit& hit) const override {
    ++rays;
    return CarPhysicsQueries::Raycast(origin, direction, maxDistance, layerMask, hit);
  }
};

// A road of 2 m quads on the "Road" layer, its height given by `height(x, z)`.
engine::GameObject* Road(const std::function<float(float, float)>& height) {
  constexpr int kCells = 40;
  constexpr float kCell = 2.0f;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float px = (x - kCells / 2) * kCell, pz = (z - kCells / 2) * kCell;
      vertices.push_back({px, height(px, pz), pz});
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const int i = z * (kCells + 1) + x;
      triangles.insert(triangles.end(), {i, i + kCells + 1, i + 1, i + 1, i + kCells + 1, i + kCells + 2});
    }
  engine::GameObject* road = engine::GameObject::Create("Road");
  road->SetLayer(engine::LayerMask::NameToLayer("Road"));
  road->AddComponent<engine::MeshCollider>()->SetMesh(vertices, triangles);
  return road;
}

class RaycastUnderWheelTest : public test::EngineTest {
 protected:
  void SetUp() override { game::CarPhysicsQueries::Install(&queries); }
  void TearDown() override {
    game::CarPhysicsQueries::Install(nullptr);
    EngineTest::TearDown();
  }

  // A 1 t car on four wheels at `position`, its nose along +z.
  void MakeCar(const Vector3& position) {
    car = engine::GameObject::Create("Car");
    car->transform().SetPosition(position);
    car->AddComponent<engine::BoxCollider>()->SetSize({2, 0.5f, 4});
    car->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
    body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(1000.0f);
    body->SetCenterOfMass({0, 0.3f, 0});
    for (Vector3 anchor : {Vector3{-0.8f, 0.3f, 1.3f}, Vector3{0.8f, 0.3f, 1.3f}, Vector3{-0.8f, 0.3f, -1.3f},
                           Vector3{0.8f, 0.3f, -1.3f}}) {
      engine::GameObject* object = engine::GameObject::Create("Wheel", &car->transform());
      object->transform().SetLocalPosition(anchor);
      engine::WheelCollider* wheel = object->AddComponent<engine::WheelCollider>();
      wheel->SetRadius(0.35f);
      wheels.push_back(wheel);
    }
  }
  void Drive(float motor, float steer) {
    for (size_t i = 0; i < wheels.size(); ++i) {
      wheels[i]->SetMotorTorque(motor);
      wheels[i]->SetSteerAngle(i < 2 ? steer : 0.0f);
    }
  }

  // Each wheel's sample as the car takes it: from half a metre above the wheel along −normal.
  // Returns how many wheels took it without a ray; every sample matches the ray's.
  int ExpectSamplesMatchRays(const Vector3& normal, float tolerance) {
    const uint32_t mask = engine::LayerMask::GetMask({"Road"});
    int fromContacts = 0;
    for (engine::WheelCollider* wheel : wheels) {
      const Vector3 origin = wheel->transform().position() + normal * 0.5f;
      engine::RaycastHit expected, sample;
      const bool rayHit = queries.CarPhysicsQueries::Raycast(origin, -normal, 50.0f, mask, expected);
      const int rays = queries.rays;
      const bool sampled = queries.RaycastUnderWheel(*wheel, origin, -normal, 50.0f, mask, sample);
      if (queries.rays == rays) ++fromContacts;
      EXPECT_EQ(sampled, rayHit);
      if (!sampled || !rayHit) continue;
      EXPECT_LT((sample.point - expected.point).Magnitude(), tolerance);
      EXPECT_LT((sample.normal - expected.normal).Magnitude(), 1e-4f);
      EXPECT_NEAR(sample.distance, expected.distance, tolerance);
      EXPECT_EQ(sample.collider, expected.collider);
    }
    return fromContacts;
  }

  CountingQueries queries;
  engine::GameObject* car = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<engine::WheelCollider*> wheels;
};

TEST_F(RaycastUnderWheelTest, DrivingOnAFlatAndOnASlopedBankedRoadMatchesTheRays) {
  struct Case {
    const char* name;
    float slope, bank;  // rise per metre along z and along x
  };
  for (const Case& c : {Case{"flat", 0.0f, 0.0f}, Case{"sloped and banked", 0.12f, 0.18f}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* road = Road([&](float x, float z) { return c.slope * z + c.bank * x; });
    MakeCar({0, 0.5f, -25.0f + c.slope * -25.0f});
    const Vector3 normal = Vector3{-c.bank, 1.0f, -c.slope}.Normalized();
    Frames(30, 0.02f);  // settles on its wheels
    Drive(600.0f, 8.0f);
    int fromContacts = 0;
    for (int step = 0; step < 150; ++step) {
      Frame(0.02f);
      fromContacts += ExpectSamplesMatchRays(normal, 2e-3f);
    }
    EXPECT_GT(body->velocity().Magnitude(), 8.0f);  // it drove over many triangles
    EXPECT_GT(fromContacts, 150 * 4 * 3 / 4);  // the inner wheels lift now and then on the bank
    engine::Destroy(car);
    engine::Destroy(road);
    wheels.clear();
    Frame(0.02f);
  }
}

TEST_F(RaycastUnderWheelTest, CastsTheRayWhereTheContactCannotStandIn) {
  // Level for z < 0, rising 30 % beyond: a contact on the level part says nothing of the rise.
  Road([](float, float z) { return z < 0.0f ? 0.0f : 0.3f * z; });
  MakeCar({0, 0.5f, -20.0f});
  Frames(30, 0.02f);
  EXPECT_EQ(ExpectSamplesMatchRays(Vector3::up, 1e-3f), 4);

  // Moved by its transform onto the rise, before a step: its contacts lie behind it.
  car->transform().SetPosition({0, 6.5f, 20.0f});
  EXPECT_EQ(ExpectSamplesMatchRays(Vector3::up, 1e-3f), 0);

  // Lifted off the road: no contact, the long ray still finds the road below.
  car->transform().SetPosition({0, 10.0f, -20.0f});
  Frame(0.02f);
  EXPECT_FALSE(wheels[0]->isGrounded());
  EXPECT_EQ(ExpectSamplesMatchRays(Vector3::up, 1e-3f), 0);
}

TEST_F(RaycastUnderWheelTest, AWheelOnAColliderOutsideTheMaskCastsTheRay) {
  Road([](float, float) { return 0.0f; });
  engine::GameObject* plank = engine::GameObject::Create("Plank");
  plank->transform().SetPosition({0, 0.1f, 0});
  plank->AddComponent<engine::BoxCollider>()->SetSize({6, 0.2f, 8});
  MakeCar({0, 0.7f, 0});
  Frames(30, 0.02f);
  engine::WheelHit contact;
  ASSERT_TRUE(wheels[0]->GetGroundHit(contact));
  ASSERT_EQ(contact.collider->gameObject().name(), "Plank");
  EXPECT_EQ(ExpectSamplesMatchRays(Vector3::up, 1e-4f), 0);  // the road under the plank, as the ray finds it
}

}  // namespace
