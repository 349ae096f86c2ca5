#include "game/race/cars/car_crash_event_detector.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"
#include "tests/game/race/cars/car_test_fixture.h"

namespace {

using engine::Vector3;
using game::ECarCrashReason;

class CrashDetectionTest : public test::CarTest {
 protected:
  // World to the road frame of a straight road along +z at the car's distance.
  static engine::Matrix4x4 RoadMatrix(float distance) {
    return engine::Matrix4x4::TRS({0.0f, 0.0f, distance}, engine::Quaternion::identity, Vector3::one).Inverse();
  }

  // Calls a detector every `step` seconds until it reports; the time it took, or -1.
  static float TimeToReport(game::CarCrashStateDetectorBase& detector, float distance, float step, float limit = 10.0f) {
    for (float t = step; t <= limit; t += step)
      if (detector.Process(Vector3::up, RoadMatrix(distance), 12.0f, step)) return t;
    return -1.0f;
  }
};

TEST_F(CrashDetectionTest, EachDetectorReportsAfterItsDetectionTime) {
  LoadStraightLevel();
  test::TestCarActor& car = MakeCarAt(300.0f);

  car.transform().SetPosition({6.5f, 0.0f, 300.0f});  // beyond the edge of the 12 m road
  game::CarOffTrackStateDetector offTrack(car);
  EXPECT_FLOAT_EQ(TimeToReport(offTrack, 300.0f, 0.125f), 1.5f);

  car.transform().SetPosition({0.0f, -0.25f, 300.0f});  // under the road
  game::CarOffTrackStateDetector under(car);
  EXPECT_FLOAT_EQ(TimeToReport(under, 300.0f, 0.125f), 1.5f);

  car.transform().SetPosition({0.0f, 0.0f, 300.0f});
  car.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 100.0f));  // past its side
  game::CarUpsideDownStateDetector upsideDown(car);
  EXPECT_FLOAT_EQ(TimeToReport(upsideDown, 300.0f, 0.125f), 1.0f);

  // Standing still before a static box: the first look comes 0.25 s after it slowed.
  car.transform().SetRotation(engine::Quaternion::identity);
  road.boxes = {{{-3.0f, 0.0f, 302.2f}, {3.0f, 2.0f, 303.0f}}};
  game::CarStuckStateDetector stuck(car);
  EXPECT_FLOAT_EQ(TimeToReport(stuck, 300.0f, 0.125f), 0.125f + 2.5f);
}

TEST_F(CrashDetectionTest, ComingBackOnTheRoadClearsTheOffTrackTimer) {
  LoadStraightLevel();
  test::TestCarActor& car = MakeCarAt(300.0f);
  game::CarOffTrackStateDetector offTrack(car);
  car.transform().SetPosition({7.0f, 0.0f, 300.0f});
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(offTrack.Process(Vector3::up, RoadMatrix(300.0f), 12.0f, 0.125f));
  car.transform().SetPosition({0.0f, 0.0f, 300.0f});
  EXPECT_FALSE(offTrack.Process(Vector3::up, RoadMatrix(300.0f), 12.0f, 0.125f));
  EXPECT_FALSE(offTrack.IsCrashDetected());
  car.transform().SetPosition({7.0f, 0.0f, 300.0f});
  EXPECT_FLOAT_EQ(TimeToReport(offTrack, 300.0f, 0.125f), 1.5f);
}

TEST_F(CrashDetectionTest, StuckNeedsASolidObstacleOrMissingGround) {
  LoadStraightLevel();
  test::TestCarActor& car = MakeCarAt(300.0f);

  game::CarStuckStateDetector free(car);
  EXPECT_FLOAT_EQ(TimeToReport(free, 300.0f, 0.125f, 5.0f), -1.0f) << "standing still on open road is not stuck";

  // Two wheels over a gap and nothing in front.
  road.holes = {{0.5f, 1.0f}};
  game::CarStuckStateDetector overGap(car);
  EXPECT_FLOAT_EQ(TimeToReport(overGap, 300.0f, 0.125f), 0.125f + 2.5f);
  EXPECT_FALSE(overGap.IsGroundUnderWheels());
  road.holes.clear();

  // A fresh look after a reset comes at once.
  road.boxes = {{{-3.0f, 0.0f, 302.2f}, {3.0f, 2.0f, 303.0f}}};
  game::CarStuckStateDetector afterRespawn(car);
  afterRespawn.Reset();
  EXPECT_FLOAT_EQ(TimeToReport(afterRespawn, 300.0f, 0.125f), 2.5f);
}

TEST_F(CrashDetectionTest, ACarBlockedByAMovingBodyIsNotStuck) {
  LoadStraightLevel();
  test::TestCarActor& car = MakeCarAt(300.0f);
  // A real dynamic body in front; the line cast goes to the physics world.
  game::CarPhysicsQueries::Install(nullptr);
  engine::GameObject* other = engine::GameObject::Create("OtherCar");
  other->transform().SetPosition({0.0f, 0.35f, 302.3f});
  other->AddComponent<engine::BoxCollider>()->SetSize({4.0f, 1.0f, 0.5f});
  auto* body = other->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  game::CarStuckStateDetector stuck(car);
  Frame();
  EXPECT_FALSE(stuck.IsObstacleInFront());
  body->SetIsKinematic(true);
  Frame();
  EXPECT_TRUE(stuck.IsObstacleInFront()) << "a kinematic body blocks";
}

TEST_F(CrashDetectionTest, TheCrashComesFromTheConditionThatBeganNearestTheStart) {
  LoadStraightLevel();
  test::TestCarActor& car = MakeCarAt(290.0f);
  game::CarCrashEventDetector detector(car, car.m_Rigidbody.get(), game::LevelPrefabConfig::Current()->GetRoadSlicesMap());
  // Off the road from 290 on (1.5 s to go), then also on its roof at 300 (1 s to go).
  car.transform().SetPosition({7.0f, 0.0f, 290.0f});
  Frame(0.25f);
  EXPECT_FALSE(detector.Process(Vector3::up, RoadMatrix(290.0f), 12.0f));
  car.Setup({7.0f, 0.0f, 300.0f}, engine::Quaternion::identity, *game::LevelPrefabConfig::Current()->GetRoadSlicesMap());
  car.transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
  bool crashed = false;
  for (int i = 0; i < 8 && !crashed; ++i) {
    Frame(0.25f);
    crashed = detector.Process(Vector3::up, RoadMatrix(300.0f), 12.0f);
  }
  ASSERT_TRUE(crashed);
  const game::CarCrashData data = detector.LastCarCrashData();
  EXPECT_EQ(data.crashReason, ECarCrashReason::OffTrack);
  EXPECT_NEAR(data.distanceFromStart, 290.0f, 1e-3f);
  EXPECT_NEAR(detector.CrashPointDistanceFromStart(), 290.0f, 1e-3f);
  EXPECT_TRUE(detector.Process(Vector3::up, RoadMatrix(300.0f), 12.0f)) << "latched until reset";
  detector.Reset();
  EXPECT_FLOAT_EQ(detector.CrashPointDistanceFromStart(), 0.0f);
}

TEST_F(CrashDetectionTest, SeveralPhysicsStepsInAFrameAdvanceTheDetectorsOnce) {
  LoadStraightLevel();
  test::TestCarActor& car = MakeCarAt(300.0f);
  // On the Physics layer but kinematic: it stays where it is put, under the road.
  car.m_Rigidbody->SetPosition({0.0f, -1.0f, 300.0f});
  framework::AddToUpdate(car, framework::EUpdateLayer::Physics);
  int crashes = 0;
  int frames = 0;
  auto handler = game::The::EventManager().CarCrashDetected.Subscribe([&](game::CarActor*, const game::CarCrashData& data) {
    EXPECT_EQ(data.crashReason, ECarCrashReason::OffTrack);
    ++crashes;
  });
  // 0.125 s frames run six or seven 0.02 s steps each; the off-track time of 1.5 s takes 12 frames
  // after the first evaluation, not 2.
  while (crashes == 0 && frames < 40) {
    Frame(0.125f);
    ++frames;
  }
  EXPECT_EQ(crashes, 1);
  EXPECT_EQ(frames, 13);
  game::The::EventManager().CarCrashDetected.Unsubscribe(handler);
}

// The player's car past the line, kept under the road (or hitting a wall there), raises nothing and
// is not put back behind the line; the same car before its finish is detected as ever.
TEST_F(CrashDetectionTest, AFinishedPlayerCarRaisesNoCrashesAfterItsFinish) {
  LoadStraightLevel();
  game::PlayerCarActor& finished = MakeCarAt<game::PlayerCarActor>(300.0f);
  game::PlayerCarActor& racing = MakeCarAt<game::PlayerCarActor>(200.0f, 3.0f);
  for (game::PlayerCarActor* car : {&finished, &racing}) {
    car->m_Rigidbody->SetPosition(car->transform().position() + Vector3(0.0f, -1.0f, 0.0f));
    framework::AddToUpdate(*car, framework::EUpdateLayer::Physics);
  }
  game::EventManager& events = game::The::EventManager();
  events.CarFinished.Invoke(&finished);
  int finishedEvents = 0;
  int racingCrashes = 0;
  auto crash = events.CarCrashDetected.Subscribe([&](game::CarActor* car, const game::CarCrashData&) {
    finishedEvents += car == &finished ? 1 : 0;
    racingCrashes += car == &racing ? 1 : 0;
  });
  auto dead = events.CarDead.Subscribe([&](game::CarActor* car) { finishedEvents += car == &finished ? 1 : 0; });
  auto hit = events.CarCollidedWithObstacle.Subscribe(
      [&](game::CarActor* car, const game::CarCrashData&) { finishedEvents += car == &finished ? 1 : 0; });
  Frames(300, 1.0f / 60.0f);
  finished.OnCollidedWithObstacle();
  EXPECT_EQ(finishedEvents, 0);
  EXPECT_FALSE(finished.IsRespawning());
  EXPECT_EQ(racingCrashes, 1);
  EXPECT_TRUE(finished.CrashEventDetector()->IsSilenced());
  EXPECT_FALSE(racing.CrashEventDetector()->IsSilenced());
  events.CarCrashDetected.Unsubscribe(crash);
  events.CarDead.Unsubscribe(dead);
  events.CarCollidedWithObstacle.Unsubscribe(hit);
}

}  // namespace
