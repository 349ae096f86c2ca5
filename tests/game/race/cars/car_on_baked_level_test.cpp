// The player's car from its template on the baked levels, with the physics world.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/tuning/harness/tuning_harness.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_trigger.h"
#include "game/race/obstacles/obstacle_trigger.h"
#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/cars/race_cars.h"
#include "game/race/cars/start_grid.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "game/race/track/road_slices_map.h"
#include "tests/framework/framework_test.h"

namespace {

using engine::Vector3;
using game::ECarCrashReason;

// Names the objects whose colliders entered a trigger.
class TriggerNames final : public engine::Component, public engine::PhysicsListener {
 public:
  // Repeated entries are kept, so comparing the whole list also checks how often something
  // entered.
  std::vector<std::string> triggers;

 protected:
  void OnTriggerEnter(engine::Collider& other) override { triggers.push_back(other.gameObject().name()); }
};

// Runs the harness's player car on Level_01 and records what happens to it. Crash reasons from
// both crash events go into one list in the order they arrive, so `crashes.front()` is the first
// cause, and `respawns` counts completed respawns. Tests place the car, enable its acceleration
// and then step the harness.
class CarOnBakedLevelTest : public test::FrameworkTest {
 protected:
  CarOnBakedLevelTest() {
    harness = std::make_unique<tuning::TuningHarness>();
    // ASSERT macros cannot be used in a constructor because they return from the function, so the
    // tests check `map` themselves.
    EXPECT_TRUE(game::LevelPrefabConfig::PerformInitialSetup("Level_01"));
    map = game::LevelPrefabConfig::Current()->GetRoadSlicesMap();
    events.push_back(game::The::EventManager().CarCrashDetected.Subscribe(
        [this](game::CarActor*, const game::CarCrashData& data) { crashes.push_back(data.crashReason); }));
    events.push_back(game::The::EventManager().CarCollidedWithObstacle.Subscribe(
        [this](game::CarActor*, const game::CarCrashData& data) { crashes.push_back(data.crashReason); }));
    respawned = game::The::EventManager().CarRespawned.Subscribe([this](game::CarActor*) { ++respawns; });
  }
  ~CarOnBakedLevelTest() override {
    // The list does not say which event a handler belongs to, so each one is removed from both.
    // The handlers capture `this` and must be gone before the fixture is.
    for (const auto& handler : events) game::The::EventManager().CarCrashDetected.Unsubscribe(handler);
    for (const auto& handler : events) game::The::EventManager().CarCollidedWithObstacle.Unsubscribe(handler);
    game::The::EventManager().CarRespawned.Unsubscribe(respawned);
  }
  void TearDown() override {
    // The harness goes first, while the framework it was built on is still up.
    harness.reset();
    FrameworkTest::TearDown();
  }

  game::PlayerCarActor& Car() { return harness->Car(); }
  // Stands the car at a distance and lateral offset, looking along the road.
  void PlaceAt(float distance, float lateral, engine::Quaternion turn = engine::Quaternion::identity) {
    // The returned point can lie at another offset than the one asked for, so the difference is
    // added along the slice's right axis. If the point came back at 6 m for a wanted 25 m, the car
    // would be moved another 19 m sideways.
    const game::RoadSliceNative slice = map->EvaluateByDistance(distance);
    const game::RoadSlicePoint point = slice.GetRoadSlicePointByLateralOffset(lateral);
    Car().Setup(point.position + slice.Right() * (lateral - point.lateralOffset), slice.Rotation() * turn, *map);
  }
  // The condition is tested before each frame, so one that already holds gives 0 and a timeout
  // gives -1. Callers demand more than 0, which rules out both. A condition that comes true only
  // in the last frame still counts as a timeout.
  float SecondsUntil(const std::function<bool()>& condition, float limit) {
    for (float t = 0.0f; t < limit; t += tuning::TuningHarness::FrameTime) {
      if (condition()) return t;
      harness->Frames(1);
    }
    return -1.0f;
  }

  engine::ResourceStore store;  // the real asset roots: baked levels and shipped tuning
  std::unique_ptr<tuning::TuningHarness> harness;
  // Owned by the level; null if the level has no map, which each test using it checks first.
  game::RoadSlicesMap* map = nullptr;
  std::vector<framework::GameEvent<game::CarActor*, const game::CarCrashData&>::Handler> events;
  framework::GameEvent<game::CarActor*>::Handler respawned;
  std::vector<ECarCrashReason> crashes;
  int respawns = 0;
};

TEST_F(CarOnBakedLevelTest, RestsOnTheRoadAfterSetup) {
  ASSERT_NE(map, nullptr);
  game::CarsOnTrackStartPlacingUtility::SetupCars(game::RaceCars::All());
  const Vector3 placed = Car().transform().position();
  Car().EnableCarAcceleration();
  // Enabling acceleration releases the body to the physics, and stopping at once takes the drive
  // away, so the car only settles on its wheels.
  Car().StartStopping();
  harness->Frames(90);
  EXPECT_LT((Car().transform().position() - placed).Magnitude(), 0.15f);
  EXPECT_NEAR(Car().HeightAboveRoad(), 0.0f, 0.1f);
  // Height alone could also be right for a hovering car; the contacts show that the wheels carry
  // it.
  for (const auto& wheel : Car().Wheels()) EXPECT_TRUE(wheel->isGrounded());
  EXPECT_TRUE(crashes.empty());
}

TEST_F(CarOnBakedLevelTest, AcceleratesAndHoldsItsLane) {
  ASSERT_NE(map, nullptr);
  PlaceAt(100.0f, 3.0f);
  Car().EnableCarAcceleration();
  harness->Frames(600);
  EXPECT_GT(Car().SpeedInKmPerHour(), 150.0f);
  EXPECT_NEAR(Car().LateralOffset(), 3.0f, 0.5f);
  EXPECT_TRUE(crashes.empty());
}

TEST_F(CarOnBakedLevelTest, LeavingTheRoadEndsOffTrackAndRespawnsFurtherBack) {
  ASSERT_NE(map, nullptr);
  // Nothing holds the car up here, so it has to be found off the track, wait out its respawn delay
  // and come back, all within 6 s.
  PlaceAt(300.0f, 25.0f);  // far outside the walls, over nothing
  Car().EnableCarAcceleration();
  ASSERT_GT(SecondsUntil([&] { return respawns > 0; }, 6.0f), 0.0f);
  ASSERT_FALSE(crashes.empty());
  EXPECT_EQ(crashes.front(), ECarCrashReason::OffTrack);
  // Looser than the exact distance, as the car may have moved along the road before the crash was
  // noticed.
  EXPECT_LT(Car().DistanceFromStart(), 300.0f - 5.0f);
  // The respawn returns the car to the middle of the road, not to the offset it left from.
  EXPECT_NEAR(Car().LateralOffset(), 0.0f, 0.5f);
}

TEST_F(CarOnBakedLevelTest, AWallEndsInObstacleCollisionAndARespawn) {
  ASSERT_NE(map, nullptr);
  const float halfWidth = map->EvaluateByDistance(400.0f).width * 0.5f;
  std::vector<TriggerNames*> walls;
  // The listeners are added before the car is placed, since an enter callback is not repeated for
  // one that is added later.
  for (game::ObstacleTrigger* wall : game::LevelPrefabConfig::Current()->gameObject().GetComponentsInChildren<game::ObstacleTrigger>())
    walls.push_back(wall->gameObject().AddComponent<TriggerNames>());
  PlaceAt(400.0f, halfWidth + 0.5f);  // in the wall
  Car().EnableCarAcceleration();
  ASSERT_GT(SecondsUntil([&] { return respawns > 0; }, 4.0f), 0.0f);
  std::vector<std::string> heard;  // by every wall: the car's trigger box only
  for (const TriggerNames* wall : walls) heard.insert(heard.end(), wall->triggers.begin(), wall->triggers.end());
  // With nothing heard, the count below would compare 0 with 0 and prove nothing.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Trigger"), static_cast<long>(heard.size()));
  ASSERT_FALSE(crashes.empty());
  EXPECT_EQ(crashes.front(), ECarCrashReason::ObstacleCollision);
  EXPECT_LT(Car().DistanceFromStart(), 400.0f);
}

// Cars meet triggers through their trigger boxes, which carry the receivers: a car's trigger box hears
// other cars' trigger boxes (and the walls, above) but not their bodies nor the road it drives on,
// and a car's body is heard by no trigger. The project's collision matrix keeps those pairs apart.
TEST_F(CarOnBakedLevelTest, OnlyTriggerBoxesOfCarsMeetTriggers) {
  ASSERT_NE(map, nullptr);
  engine::RaycastHit ground;
  const game::RoadSliceNative slice = map->EvaluateByDistance(200.0f);
  // The ray starts 2 m above the road's centre and goes down along its normal, to find the very
  // collider the car will drive on.
  ASSERT_TRUE(engine::Physics::Raycast(slice.CenterPointPosition() + slice.Normal() * 2.0f, -slice.Normal(), ground, 5.0f,
                                       game::RaycastMasksAndLayers::RoadLayerMask()));
  TriggerNames& road = *ground.collider->gameObject().AddComponent<TriggerNames>();
  // `true` includes inactive children in the search for the body.
  engine::GameObject& trigger = Car().gameObject().GetComponentInChildren<game::CarBody>(true)->Trigger->gameObject();
  EXPECT_EQ(trigger.layer(), engine::LayerMask::NameToLayer("CarTrigger"));
  TriggerNames& heard = *trigger.AddComponent<TriggerNames>();

  // A parked car body ahead, in the player's lane.
  const engine::TemplateHandle body = engine::ResourceStore::Current().Load<engine::Template>("CarBody/Viper_T1");
  ASSERT_NE(body, nullptr);
  // 12 m ahead of the player's start, on the same centre line, so the player's car drives into it
  // within the 90 frames.
  const game::RoadSliceNative parked = map->EvaluateByDistance(212.0f);
  engine::GameObject* parkedCar = body->Instantiate();
  parkedCar->transform().SetPositionAndRotation(parked.CenterPointPosition(), parked.Rotation());
  TriggerNames& parkedHeard =
      *parkedCar->GetComponentInChildren<game::CarBody>(true)->Trigger->gameObject().AddComponent<TriggerNames>();

  PlaceAt(200.0f, 0.0f);
  Car().EnableCarAcceleration();
  harness->Frames(90);

  // The message is only evaluated when the check fails, so `front()` is not called on an empty
  // list.
  EXPECT_TRUE(road.triggers.empty()) << road.triggers.front();
  // Exactly one entry: the parked car's trigger box, entered once. Its body, the road or a second
  // entry would each make the lists differ.
  EXPECT_EQ(heard.triggers, std::vector<std::string>{"Trigger"});
  EXPECT_EQ(parkedHeard.triggers, std::vector<std::string>{"Trigger"});
}

TEST_F(CarOnBakedLevelTest, AFlippedCarEndsTurnedOver) {
  ASSERT_NE(map, nullptr);
  PlaceAt(500.0f, 0.0f);
  Car().EnableCarAcceleration();
  // Without drive the car stays where it is dropped, so nothing but its attitude can end the run.
  Car().StartStopping();
  // Onto its roof, a little above the road.
  engine::Rigidbody& body = *Car().m_Rigidbody;
  // Raised first, so that the roof does not end up inside the road when the car is turned.
  body.SetPosition(body.position() + Vector3{0.0f, 1.5f, 0.0f});
  // Multiplying on the right rolls the car about its own long axis, so its heading along the road
  // is kept.
  body.SetRotation(body.rotation() * engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
  ASSERT_GT(SecondsUntil([&] { return !crashes.empty(); }, 6.0f), 0.0f);
  EXPECT_EQ(crashes.front(), ECarCrashReason::TurnedOver);
}

TEST_F(CarOnBakedLevelTest, AWallOfBoxesEndsStuck) {
  ASSERT_NE(map, nullptr);
  PlaceAt(600.0f, 0.0f);
  const game::RoadSliceNative slice = map->EvaluateByDistance(615.0f);
  engine::GameObject* wall = engine::GameObject::Create("Boxes");
  // The boxes are 2 m high and centred 1 m above the road, so their lower edge is level with it
  // and the car cannot pass under.
  wall->transform().SetPositionAndRotation(slice.CenterPointPosition() + slice.Normal() * 1.0f, slice.Rotation());
  // As wide as the road, so no lane leads past. It is a plain collider without an obstacle
  // trigger, so the car is blocked physically and no obstacle collision is reported.
  wall->AddComponent<engine::BoxCollider>()->SetSize({slice.width, 2.0f, 1.0f});
  Car().EnableCarAcceleration();
  ASSERT_GT(SecondsUntil([&] { return !crashes.empty(); }, 10.0f), 0.0f);
  EXPECT_EQ(crashes.front(), ECarCrashReason::Stuck);
}

TEST_F(CarOnBakedLevelTest, LapsLevel01WithScriptedLaneChanges) {
  tuning::TuningRun run;
  run.level = "Level_01";
  run.laneChanges = tuning::TuningHarness::LaneSweep(2000.0f, 150.0f);
  const tuning::TuningReport report = harness->Drive(run);
  // Printed on success too, so the lap's figures can be read from the test output.
  std::printf("%s\n", report.ToText().c_str());
  EXPECT_TRUE(report.lapCompleted);
  // The sweep is blind to the level's obstacles: crashing into them is all that may respawn it.
  for (const tuning::RespawnRecord& respawn : report.respawns)
    EXPECT_EQ(respawn.reason, ECarCrashReason::ObstacleCollision) << respawn.distanceFromStart;
  EXPECT_GT(report.topSpeed, 200.0f);
  // A value of zero would also pass the upper limit below, so this makes sure that a lane change
  // was really measured.
  EXPECT_GT(report.slowestLaneChange, 0.0f);
  EXPECT_LT(report.slowestLaneChange, 1.5f);
}

}  // namespace
