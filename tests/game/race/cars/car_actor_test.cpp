/*
 * These tests drive one car over straight test tracks whose roads, holes and boxes come from the
 * shared fixture, and check what the car reports after each command. Offsets and ray results are
 * read straight after a call or a hand-made UpdateObject step, while waits such as delayed
 * respawns and the stopping animation need Frames to run the update layers. Respawns and crashes
 * are seen through the global event manager, so each test that subscribes also unsubscribes,
 * because its handlers hold references to locals. The last tests feed the same car's movement
 * module to the stopping animation, once with a plain curve and once with the shipped parameters.
 */
#include "game/race/cars/car_actor.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/resource_store.h"
#include "engine/serialize/record.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/data/the.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_obstacle_bounds.h"
#include "game/race/cars/car_stopping_animation.h"
#include "game/race/cars/car_trigger.h"
#include "game/race/obstacles/obstacle_trigger.h"
#include "tests/game/race/cars/car_test_fixture.h"

namespace {

using engine::Vector3;
using test::TestCarActor;

// Road 12 m wide up to 100 m, 6 m wide beyond; the car looks 12 m ahead.
std::vector<game::RoadSlice> NarrowingTrack(float narrowWidth) {
  // The 101 slices stand 10 m apart, from 0 to 1000 m. The slice at 100 m is still 12 m wide, so
  // the first narrow one is at 110 m.
  std::vector<game::RoadSlice> slices;
  for (int i = 0; i <= 100; ++i) {
    const float d = 10.0f * static_cast<float>(i);
    slices.push_back(test::MakeSlice({0.0f, 0.0f, d}, Vector3::forward, d <= 100.0f ? 12.0f : narrowWidth, d));
  }
  return slices;
}

class CarActorTest : public test::CarTest {};

// The car is kinematic and not registered until something enables its acceleration; the tests
// below rely on this starting state.
TEST_F(CarActorTest, SetupStandsTheCarOnTheRoadKinematicAndAtRest) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(200.0f, 2.0f);
  EXPECT_NEAR(car.transform().position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(car.transform().position().z, 200.0f, 1e-3f);
  EXPECT_NEAR(car.DistanceFromStart(), 200.0f, 1e-3f);
  EXPECT_NEAR(car.LateralOffset(), 2.0f, 1e-4f);
  EXPECT_NEAR(car.TargetPositionTargetLateralOffset(), 2.0f, 1e-4f);
  EXPECT_TRUE(car.m_Rigidbody->isKinematic());
  EXPECT_FALSE(car.IsRegistered());
  EXPECT_FALSE(car.IsAccelerating());
  EXPECT_FLOAT_EQ(car.SpeedInKmPerHour(), 0.0f);
}

TEST_F(CarActorTest, TheCommandedOffsetStaysInsideTheNarrowerOfTheRoadHereAndAhead) {
  LoadStraightLevel(NarrowingTrack(6.0f));
  TestCarActor& car = MakeCarAt(50.0f);
  // 12 m road under the car and ahead: 6 - 0.9 × 1.05.
  car.ChangeLaterOffsetByAmountAndEnableAcceleration(10.0f);
  // The allowed offset is half the road minus the car's share of 0.945 m, so a command of 10 m
  // ends at 5.055 m.
  EXPECT_NEAR(car.TargetPositionTargetLateralOffset(), 6.0f - 0.945f, 1e-4f);
  // A step of -30 m from there overshoots the left side by far and must stop at the mirrored
  // limit, -5.055 m.
  car.ChangeLaterOffsetByAmountAndEnableAcceleration(-30.0f);
  EXPECT_NEAR(car.TargetPositionTargetLateralOffset(), -(6.0f - 0.945f), 1e-4f);

  // 98 m: the slice 12 m ahead is 6 m wide, so 3 - 0.945 counts.
  TestCarActor& other = MakeCarAt(98.0f);
  // 98 m plus the 12 m look-ahead is exactly 110 m, the first narrow slice. The road under the car
  // would still allow 5 m, so only the look-ahead can bring the target down to 2.055 m.
  other.SetTargetLateralOffset(5.0f);
  EXPECT_NEAR(other.TargetPositionTargetLateralOffset(), 3.0f - 0.945f, 1e-4f);
  other.ChangeLateralOffsetAndEnableAcceleration(-2.0f);
  EXPECT_NEAR(other.TargetPositionTargetLateralOffset(), -(3.0f - 0.945f), 1e-4f);
}

TEST_F(CarActorTest, ARoadNarrowerThanTheCarClampsTheOffsetAtZeroAndStaysFinite) {
  LoadStraightLevel(test::StraightTrack(101, 10.0f, 1.5f));
  // The road that the rays meet has its own width, set here to half of the slices' 1.5 m so that
  // both descriptions agree.
  road.halfWidth = 0.75f;
  TestCarActor& car = MakeCarAt(200.0f);
  // 0.75 - 0.945 is -0.195 m. Kept negative, the limit would turn the clamp range inside out, with
  // its lower end above its upper one, so it stops at zero and the centre line is the only lane
  // left.
  EXPECT_FLOAT_EQ(car.GetMaxLateralOffsetAllowed(), 0.0f);
  car.ChangeLaterOffsetByAmountAndEnableAcceleration(3.0f);
  EXPECT_FLOAT_EQ(car.TargetPositionTargetLateralOffset(), 0.0f);
  // Ten updates run so that a NaN or a division by the zero range would have time to reach the
  // body's position.
  for (int i = 0; i < 10; ++i) car.UpdateObject(0.02f);
  const Vector3 p = car.m_Rigidbody->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_TRUE(std::isfinite(car.TargetPositionCurrentLateralOffset()));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The car has four wheel rays, and two hits are too few to count as above the road. Together with
// the next test this puts the threshold at three.
TEST_F(CarActorTest, TwoWheelRaysOnTheRoadAreNotAboveTheRoad) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(200.0f);
  // Both right-hand wheels stand at x = 0.8, over a hole from 0.5 to 1.0.
  road.holes = {{0.5f, 1.0f}};
  // The hole is cut only after the car was set up on a whole road, so this single update is what
  // notices it.
  car.UpdateObject(0.02f);
  EXPECT_FALSE(car.IsAboveRoad());
  // Gravity is on while the car is not above the road and off while it is; the next test checks
  // the other half.
  EXPECT_TRUE(car.m_Rigidbody->useGravity());
}

TEST_F(CarActorTest, ThreeWheelHitsAreAboveTheRoad) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(200.0f);
  // A box standing under the front right wheel only: its ray stops on the box top; a hole takes
  // the road away under both right wheels, so the front right hits the box, the rear right nothing.
  road.holes = {{0.5f, 1.0f}};
  // The box top is at y = 0, level with the road, so the front right ray ends at the height it
  // would have met without the hole. The box spans z from 201 to 202 and thus misses the rear
  // wheel of a car standing at 200.
  road.boxes = {{{0.5f, -1.0f, 201.0f}, {1.0f, 0.0f, 202.0f}}};
  car.UpdateObject(0.02f);
  EXPECT_TRUE(car.IsAboveRoad());
  EXPECT_FALSE(car.m_Rigidbody->useGravity());
}

TEST_F(CarActorTest, RespawnWithNoDelayHappensInTheCallAndASecondOneChangesNothing) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f);
  int respawns = 0;
  auto handler = game::The::EventManager().CarRespawned.Subscribe([&](game::CarActor*) { ++respawns; });
  car.TriggerRespawn(300.0f, 0.0f);
  EXPECT_EQ(respawns, 1);
  EXPECT_FALSE(car.IsRespawning());
  // The respawn point lies 12 m before the distance passed in: 300 - 12 = 288.
  EXPECT_NEAR(car.DistanceFromStart(), 288.0f, 1e-3f);

  car.TriggerRespawn(250.0f, 1.0f);
  ASSERT_TRUE(car.IsRespawning());
  const float distance = car.DistanceFromStart();
  // While a respawn is pending, a further call is dropped whole. Even with no delay it neither
  // respawns the car at once nor replaces the distance of 250 m, as the 238 m below shows.
  car.TriggerRespawn(100.0f, 0.0f);
  EXPECT_TRUE(car.IsRespawning());
  EXPECT_FLOAT_EQ(car.DistanceFromStart(), distance);
  EXPECT_EQ(respawns, 1);

  // A respawning car ignores acceleration and lane commands.
  const bool kinematic = car.m_Rigidbody->isKinematic();
  // Either command would normally make the body dynamic and register the car, so the state is
  // compared with the one taken just before.
  car.EnableCarAcceleration();
  car.ChangeLaterOffsetByAmountAndEnableAcceleration(3.0f);
  EXPECT_EQ(car.m_Rigidbody->isKinematic(), kinematic);
  EXPECT_FALSE(car.IsRegistered());
  EXPECT_FLOAT_EQ(car.TargetPositionTargetLateralOffset(), 0.0f);

  Frames(70, 1.0f / 60.0f);  // the Gameplay layer's delay of 1 s
  EXPECT_EQ(respawns, 2);
  EXPECT_NEAR(car.DistanceFromStart(), 238.0f, 1e-2f);
  game::The::EventManager().CarRespawned.Unsubscribe(handler);
}

TEST_F(CarActorTest, DisablingTheCarCancelsAPendingRespawn) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f);
  int respawns = 0;
  auto handler = game::The::EventManager().CarRespawned.Subscribe([&](game::CarActor*) { ++respawns; });
  car.TriggerRespawn(300.0f, 0.5f);
  car.gameObject().SetActive(false);
  Frames(60);
  EXPECT_EQ(respawns, 0);
  // Disabling the car drops the wait but leaves the respawning flag set. Since a respawning car
  // ignores new respawns, it needs a new Setup before it can respawn again.
  EXPECT_TRUE(car.IsRespawning());
  game::The::EventManager().CarRespawned.Unsubscribe(handler);
}

TEST_F(CarActorTest, EveryDelayedRespawnWaitsItsOwnDelay) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f);
  int respawns = 0;
  auto handler = game::The::EventManager().CarRespawned.Subscribe([&](game::CarActor*) { ++respawns; });
  // The step is 1/60 s by default, so a delay of 0.5 s ends at about frame 30, between the checks
  // at 24 and 36 frames.
  car.TriggerRespawn(300.0f, 0.5f);
  Frames(24);  // 0.4 s
  EXPECT_EQ(respawns, 0);
  Frames(12);  // 0.6 s
  EXPECT_EQ(respawns, 1);
  EXPECT_FALSE(car.IsRespawning());

  car.TriggerRespawn(280.0f, 1.0f);
  Frames(48);  // 0.8 s: the second delay, not what is left of the first
  EXPECT_EQ(respawns, 1);
  EXPECT_TRUE(car.IsRespawning());
  // 48 + 18 frames make 1.1 s, just past the delay of 1 s.
  Frames(18);
  EXPECT_EQ(respawns, 2);
  EXPECT_NEAR(car.DistanceFromStart(), 268.0f, 1e-2f);

  // Cancelled by disabling, then set up again: the next delayed respawn still runs.
  car.TriggerRespawn(250.0f, 0.5f);
  car.gameObject().SetActive(false);
  Frames(40);
  EXPECT_EQ(respawns, 2);
  // Setup clears the flag left by the cancelled respawn; otherwise the next TriggerRespawn would
  // be ignored. The test does not activate the object itself, so Setup alone has to be enough.
  car.Setup({0.0f, 0.0f, 300.0f}, engine::Quaternion::identity, *game::LevelPrefabConfig::Current()->GetRoadSlicesMap());
  car.TriggerRespawn(300.0f, 0.5f);
  Frames(40);
  EXPECT_EQ(respawns, 3);
  game::The::EventManager().CarRespawned.Unsubscribe(handler);
}

TEST_F(CarActorTest, AccelerationJoinsThePhysicsLayerOnceAndMakesTheBodyDynamic) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f);
  car.EnableCarAcceleration();
  EXPECT_FALSE(car.m_Rigidbody->isKinematic());
  EXPECT_EQ(car.m_Rigidbody->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
  EXPECT_TRUE(car.IsAccelerating());
  EXPECT_TRUE(car.IsRegistered());
  // Stopping ends the acceleration only. The car stays registered for updates until the level is
  // cleared.
  car.StartStopping();
  EXPECT_FALSE(car.IsAccelerating());
  EXPECT_TRUE(car.IsRegistered()) << "a coasting car keeps steering";
  game::The::EventManager().LevelCleared.Invoke();
  EXPECT_FALSE(car.IsRegistered());
}

TEST_F(CarActorTest, AWallHitRaisesItsEventsInOrderThenRespawns) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f);
  // With no delay the whole chain from hit to respawn runs inside the one trigger call, so the
  // order can be compared right after it.
  car.respawnDelay = 0.0f;
  engine::GameObject* explosion = engine::GameObject::Create("Explosion", &car.transform(), false);
  car.carExplosionVFX = explosion;
  std::vector<std::string> order;
  game::EventManager& events = game::The::EventManager();
  // Each handler notes whether the explosion is visible at that moment, which fixes its place in
  // the sequence: hidden at the hit, shown by the time the car is dead.
  auto hit = events.CarCollidedWithObstacle.Subscribe([&](game::CarActor*, const game::CarCrashData& data) {
    EXPECT_EQ(data.crashReason, game::ECarCrashReason::ObstacleCollision);
    EXPECT_NEAR(data.distanceFromStart, 300.0f, 1e-3f);
    order.push_back(explosion->activeSelf() ? "hit with explosion shown" : "hit");
  });
  auto dead = events.CarDead.Subscribe([&](game::CarActor*) { order.push_back(explosion->activeSelf() ? "dead after explosion" : "dead"); });
  auto respawned = events.CarRespawned.Subscribe([&](game::CarActor*) { order.push_back("respawned"); });

  // The wall is an obstacle trigger tagged "Wall"; the car's trigger hears it.
  engine::GameObject* triggerObject = engine::GameObject::Create("Trigger", &car.transform());
  auto* trigger = triggerObject->AddComponent<game::CarTrigger>();
  trigger->SetCarActor(&car);
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->SetTag("Wall");
  auto* wallTrigger = wall->AddComponent<game::ObstacleTrigger>();
  engine::GameObject* cone = engine::GameObject::Create("Cone");
  auto* coneTrigger = cone->AddComponent<game::ObstacleTrigger>();
  // The handler is called directly, without the physics world. The cone has the same component as
  // the wall and differs only in its missing tag.
  trigger->OnObstacleTriggerTriggered(*coneTrigger);
  EXPECT_TRUE(order.empty()) << "only walls are hits";
  trigger->OnObstacleTriggerTriggered(*wallTrigger);

  EXPECT_EQ(order, (std::vector<std::string>{"hit", "dead after explosion", "respawned"}));
  EXPECT_FALSE(explosion->activeSelf()) << "the respawn hides the explosion again";
  EXPECT_NEAR(car.DistanceFromStart(), 288.0f, 1e-3f);
  events.CarCollidedWithObstacle.Unsubscribe(hit);
  events.CarDead.Unsubscribe(dead);
  events.CarRespawned.Unsubscribe(respawned);
}

TEST_F(CarActorTest, TheCarsBoundsStandOnTheTrackByTheCarsOwnDistance) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f, 3.0f);
  // The object starts inactive so that the bounds and the car are in place before it first wakes
  // up.
  engine::GameObject* object = engine::GameObject::Create("Bounds", &car.transform(), false);
  auto* bounds = object->AddComponent<game::CarObstacleBounds>();
  bounds->m_Bounds = engine::Bounds({0.0f, 0.7f, 1.0f}, {0.9f, 0.7f, 2.1f});
  bounds->SetCarActor(&car);
  object->SetActive(true);
  Frame();
  // The car's own 300 m plus the centre of the bounds, 1 m ahead of it; the lateral 3 m does not
  // count.
  EXPECT_NEAR(bounds->DistanceFromRaceTrackStart(), 301.0f, 1e-3f);
}

TEST_F(CarActorTest, AxleNormalTiltsAwayFromTheHigherWheel) {
  // The axle runs along (2, 0.2, 0), and its upward perpendicular is (-0.2, 2, 0). Divided by the
  // length 2.01 this gives (-0.0995, 0.995, 0).
  const Vector3 up = game::CarActor::CalculateNormalForWheelsAxis({-1.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.0f},
                                                                  engine::Matrix4x4::identity);
  EXPECT_NEAR(up.x, -0.0995f, 1e-4f);
  EXPECT_NEAR(up.y, 0.995f, 1e-3f);
  EXPECT_NEAR(up.z, 0.0f, 1e-6f);
}

TEST_F(CarActorTest, StoppingAnimationKeepsItsFirstRunAndGivesTheTopSpeedBack) {
  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f);
  game::CarStoppingAnimation stopping;
  const engine::AnimationCurve curve = engine::AnimationCurve::LinearZeroToOne();
  stopping.Start(*car.MovementModule(), 1.0f, curve, framework::EUpdateLayer::Gameplay);
  // The second Start comes while the first is running and must be ignored: after 70 frames, 1.17
  // s, the run of 1 s is over, whereas one of 10 s would still be going.
  stopping.Start(*car.MovementModule(), 10.0f, curve, framework::EUpdateLayer::Gameplay);
  Frames(30, 1.0f / 60.0f);
  EXPECT_TRUE(stopping.IsStarted());
  Frames(40, 1.0f / 60.0f);
  EXPECT_FALSE(stopping.IsStarted());
  // -1 means that no override is in force.
  EXPECT_FLOAT_EQ(car.MovementModule()->maxSpeedKmPerHourOverride, -1.0f);
}

// The shipped finish curve with the shipped times: a bot crossing at 230 km/h slows down over the
// stopping time, never rising, and is near walking pace only at the end.
TEST_F(CarActorTest, TheShippedFinishCurveSlowsAFinishedCarDownOverTheStoppingTime) {
  const engine::AssetRoots roots = engine::AssetRoots::Find();
  const std::optional<std::string> text =
      engine::ResourceStore::ReadFile(roots.source / "Parameters" / "GlobalGameParameters.json");
  ASSERT_TRUE(text.has_value());
  game::GlobalGameParameters shipped;
  engine::FromJson(*text, shipped);
  const float stoppingTime = shipped.CarStoppingAfterFinishTimeRange.min;
  // Keeps the sample at a quarter of a second within the first half of the run.
  ASSERT_GT(stoppingTime, 0.5f);

  LoadStraightLevel();
  TestCarActor& car = MakeCarAt(300.0f);
  game::CarMovementModule& module = *car.MovementModule();
  car.m_Rigidbody->SetIsKinematic(false);
  car.m_Rigidbody->SetVelocity({0.0f, 0.0f, 230.0f / 3.6f});  // the crossing speed
  // The module takes its speed from the body during Update, so the velocity has to be set first;
  // the animation then starts from 230 km/h.
  module.Update(0.0f, 0.0f, 0.0f, true);
  ASSERT_NEAR(module.SpeedKmPerHour(), 230.0f, 0.5f);
  game::CarStoppingAnimation stopping;
  stopping.Start(module, stoppingTime, shipped.CarStoppingAfterFinishCurve, framework::EUpdateLayer::Gameplay);
  constexpr float kStep = 1.0f / 60.0f;
  float previous = module.SpeedKmPerHour();
  float atQuarterSecond = 0.0f;
  for (float t = kStep; stopping.IsStarted(); t += kStep) {
    Frames(1, kStep);
    // The frame that ends the animation also puts the override back to -1. Reading it then would
    // make the final check on `previous` pass with any curve.
    if (!stopping.IsStarted()) break;
    const float cap = module.maxSpeedKmPerHourOverride;
    EXPECT_LE(cap, previous + 1e-3f) << "at " << t << " s";
    previous = cap;
    // Zero stands for "not sampled yet", so only the first cap at or after 0.25 s is kept. If the
    // run ended earlier, the value would stay zero and the check below would fail.
    if (atQuarterSecond == 0.0f && t >= 0.25f) atQuarterSecond = cap;
  }
  EXPECT_GT(atQuarterSecond, 150.0f);  // not stopped dead on the line
  EXPECT_LT(previous, 20.0f);          // near walking pace at the end
}

}  // namespace
