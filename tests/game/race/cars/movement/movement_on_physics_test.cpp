// The player's shipped tuning on the physics engine: a car of the size the templates use, on a
// long flat road, driven as the car actor drives it (look-ahead point at a smoothed lateral offset,
// the road's speed-dependent gravity), with the finger held and lane changes commanded.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/race/cars/movement/car_lateral_offset_limits.h"
#include "game/race/cars/movement/car_movement_module.h"
#include "game/race/cars/movement/car_road_gravity.h"
#include "game/race/cars/movement/physics_car_movement_body.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;

// Lengths in metres. The look-ahead is the distance in front of the car at which the target point
// is placed.
constexpr float kRoadLength = 3000.0f;
constexpr float kRoadWidth = 12.0f;
constexpr float kCarHalfWidth = 0.95f;
constexpr float kLookAhead = 15.0f;

void BuildFlatRoad() {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // 3000 / 10 + 1 = 301 rows of two vertices, from z = -50 to z = 2950. The car starts at z = 0,
  // so there is road behind it as well.
  const int rows = static_cast<int>(kRoadLength / 10.0f) + 1;
  for (int r = 0; r < rows; ++r) {
    vertices.push_back({-kRoadWidth * 0.5f, 0.0f, r * 10.0f - 50.0f});
    vertices.push_back({kRoadWidth * 0.5f, 0.0f, r * 10.0f - 50.0f});
  }
  for (int r = 0; r + 1 < rows; ++r) {
    const int i = r * 2;
    // Each strip of 10 m is two triangles over vertices i..i+3, left side even and right side odd.
    // Both are wound the same way, with edge cross products along +y, so the surface faces up
    // towards the car.
    triangles.insert(triangles.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
  }
  engine::GameObject* road = engine::GameObject::Create("Road");
  road->SetLayer(engine::LayerMask::NameToLayer("Road"));
  road->AddComponent<engine::MeshCollider>()->SetMesh(std::move(vertices), std::move(triangles));
}

// What the car actor does around the module each physics step, on a straight road along +z.
class ScriptedCar final : public engine::Component {
 public:
  // Plain pointers filled in by the fixture. FixedUpdate uses them without a null check, so they
  // must be set before the first frame runs.
  game::CarMovementModule* module = nullptr;
  engine::Rigidbody* body = nullptr;
  const game::GlobalGameParameters* global = nullptr;
  float commandedLateralOffset = 0.0f;
  float smoothedLateralOffset = 0.0f;
  // SmoothDamp keeps its rate of change here between steps. Clearing it while a lane change is
  // under way would make the movement start again from rest.
  float smoothingVelocity = 0.0f;

 protected:
  void FixedUpdate() override {
    const float step = engine::Time::fixedDeltaTime();
    const float allowed = game::CarLateralOffsetLimits::MaxLateralOffsetAllowed(kRoadWidth, kRoadWidth, kCarHalfWidth);
    // The clamped value is written back, so a command beyond the allowed offset is not remembered.
    commandedLateralOffset = engine::Mathf::Clamp(commandedLateralOffset, -allowed, allowed);
    smoothedLateralOffset = engine::Mathf::SmoothDamp(smoothedLateralOffset, commandedLateralOffset, smoothingVelocity,
                                                      global->LateralOffsetSmoothingTime,
                                                      global->LateralOffsetSmoothingMaxSpeed, step);
    const Vector3 p = body->position();
    // The target slides along with the car, a fixed 15 m ahead of its current z, and carries the
    // smoothed offset rather than the commanded one. A lane change therefore reaches the module as
    // a gradual turn, not as a jump of the target.
    module->SetTargetPosition({smoothedLateralOffset, 0.0f, p.z + kLookAhead});
    // The road is flat at y = 0, so the surface point is simply the car's position dropped onto
    // it. Target and surface data are handed over before Update, which then works with this step's
    // values.
    module->SetRoadSurfaceData({p.x, 0.0f, p.z}, Vector3::forward, Vector3::up);
    module->Update(game::CarLateralOffsetLimits::NormalizedLateralOffset(p.x, kRoadWidth, kCarHalfWidth), p.x,
                   smoothedLateralOffset, true);
    // Acceleration mode ignores the mass, so the pull is the same for any car weight. The speed is
    // read after Update, and the engine's own gravity is off, which makes this the sole downward
    // pull on the car.
    body->AddForce(game::CarRoadGravity::Acceleration(Vector3::up, 9.81f, module->SpeedKmPerHour(), *global),
                   engine::ForceMode::Acceleration);
  }
};

class MovementOnPhysicsTest : public test::EngineTest {
 protected:
  MovementOnPhysicsTest() {
    // Drops shared instances left by earlier tests before the tuning and global parameters are
    // fetched. The destructor does the same for the tests that follow.
    framework::StaticInstances::ResetForTests();
    // Matches the 0.02 s frames the tests advance by, so counted frames translate directly into
    // simulated time.
    engine::Time::SetFixedDeltaTime(0.02f);
    tuning = game::CarMovementExportImport::Instance().PlayerParameters();
    global = &game::GlobalGameParameters::Instance();
    BuildFlatRoad();
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform().SetPosition({0.0f, 0.05f, 0.0f});
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize({kCarHalfWidth * 2.0f, 1.1f, 4.4f});
    // The box is 1.1 m high around y = 0.95, so its underside is 0.4 m above the car's origin.
    // That keeps the body clear of the road and lets the wheels carry it.
    box->SetCenter({0.0f, 0.95f, 0.0f});
    body = car->AddComponent<engine::Rigidbody>();
    body->SetMass(1300.0f);
    body->SetDrag(0.05f);
    body->SetCenterOfMass({0.0f, 0.45f, 0.1f});
    body->SetUseGravity(false);  // above the road the road gravity replaces it
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    PhysicsCarMovementWheels::WheelList all, drive, turn;
    // Two anchors in front (z = 1.35) and two behind. The sign of z sorts them below: front wheels
    // steer, rear wheels drive.
    for (const Vector3 anchor : {Vector3{-0.8f, 0.55f, 1.35f}, Vector3{0.8f, 0.55f, 1.35f}, Vector3{-0.8f, 0.55f, -1.35f},
                                 Vector3{0.8f, 0.55f, -1.35f}}) {
      engine::GameObject* object = engine::GameObject::Create("Wheel", &car->transform());
      object->transform().SetLocalPosition(anchor);
      auto* wheel = object->AddComponent<engine::WheelCollider>();
      wheel->SetRadius(0.34f);
      wheel->SetFriction(1.5f);
      // Stiff enough to carry the road gravity at top speed (2.2 g) inside the spring travel.
      wheel->SetSuspensionSpring({80000.0f, 6000.0f, 0.5f});
      all.push_back(wheel);
      (anchor.z > 0.0f ? turn : drive).push_back(wheel);
    }
    wheels.Set(all, drive, turn);
    movementBody.SetRigidbody(body);
    // Bounds takes half extents while the collider takes full sizes: 2.2 here and 4.4 above
    // describe the same length. The module works through movementBody and the wheel set, so both
    // are filled before it is built.
    module = std::make_unique<game::CarMovementModule>(movementBody, engine::Bounds({0, 0.8f, 0}, {kCarHalfWidth, 0.6f, 2.2f}),
                                                       tuning, wheels.wheelSet());
    driver = car->AddComponent<ScriptedCar>();
    driver->module = module.get();
    driver->body = body;
    driver->global = global;
    module->Reset();
    module->StartAccelerating();  // the finger is down
  }
  ~MovementOnPhysicsTest() override { framework::StaticInstances::ResetForTests(); }
  using PhysicsCarMovementWheels = game::PhysicsCarMovementWheels;

  // Seconds until the condition holds, or -1 when it does not within the limit.
  template <class Condition>
  float SecondsUntil(Condition condition, float limit) {
    // The condition is tested before each frame, so one that already holds returns 0. Callers that
    // expect a result above 0 thus reject both a timeout and a condition that was true from the
    // start.
    for (float t = 0.0f; t < limit; t += 0.02f) {
      if (condition()) return t;
      Frame(0.02f);
    }
    return -1.0f;
  }

  // Members are built before the constructor body runs, so the store exists by the time the tuning
  // is requested there.
  engine::ResourceStore store;
  game::CarMovementParameters* tuning = nullptr;
  const game::GlobalGameParameters* global = nullptr;
  engine::Rigidbody* body = nullptr;
  game::PhysicsCarMovementBody movementBody;
  game::PhysicsCarMovementWheels wheels;
  // Declared after the body and wheels it works on, so it is destroyed before them.
  std::unique_ptr<game::CarMovementModule> module;
  ScriptedCar* driver = nullptr;
};

TEST_F(MovementOnPhysicsTest, ReachesTopSpeedOnAStraightAndHoldsItsLane) {
  ASSERT_NE(tuning, nullptr);
  // Stops 1 km/h short of the maximum, since a speed that closes in on its limit may not touch it
  // exactly. A timeout gives -1, which fails the lower bound below.
  const float toTop = SecondsUntil([&] { return module->SpeedKmPerHour() >= tuning->MaxSpeedKMPerHour - 1.0f; }, 20.0f);
  EXPECT_GT(toTop, 3.0f);   // not a jump to full speed
  EXPECT_LT(toTop, 12.0f);  // but there well within a straight of about a kilometre
  // One more second at full speed, to show that the car holds its speed and lane and stays upright
  // instead of just passing through that state.
  Frames(50, 0.02f);
  EXPECT_NEAR(module->SpeedKmPerHour(), tuning->MaxSpeedKMPerHour, 1.0f);
  EXPECT_NEAR(body->position().x, 0.0f, 0.3f);
  EXPECT_LT(std::fabs(body->position().y), 0.5f);
  EXPECT_LT(Vector3::Angle(body->rotation() * Vector3::up, Vector3::up), 5.0f);
}

TEST_F(MovementOnPhysicsTest, ADragAcrossTheRoadMovesTheCarLaneToLaneWithinASecond) {
  ASSERT_NE(tuning, nullptr);
  // Lane changes are measured at speed, so the car first gets to 150 km/h. A timeout here ends the
  // test, as later timings would mean nothing.
  ASSERT_GT(SecondsUntil([&] { return module->SpeedKmPerHour() >= 150.0f; }, 20.0f), 0.0f);
  // Each entry is 4 m from the one before, starting from the centre: right, back to the middle,
  // then left. Both directions and the return are covered from a settled car.
  for (const float lane : {4.0f, 0.0f, -4.0f}) {
    driver->commandedLateralOffset = lane;
    const float seconds = SecondsUntil([&] { return std::fabs(body->position().x - lane) < 0.4f; }, 3.0f);
    EXPECT_GT(seconds, 0.0f) << lane;
    EXPECT_LT(seconds, 1.1f) << lane;
    Frames(50, 0.02f);  // settled in the lane: no swinging past it
    EXPECT_NEAR(body->position().x, lane, 0.4f) << lane;
    EXPECT_LT(Vector3::Angle(body->rotation() * Vector3::forward, Vector3::forward), 3.0f) << lane;
  }
  EXPECT_LT(std::fabs(body->position().y), 0.5f);
}

}  // namespace
