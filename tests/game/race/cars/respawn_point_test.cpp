#include "game/race/cars/car_respawn_position_calculation_utility.h"

#include <gtest/gtest.h>

#include "game/race/cars/race_cars.h"
#include "engine/physics/collider.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "tests/game/race/cars/car_test_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Utility = game::CarRespawnPositionCalculationUtility;

// Cars 4.2 m long; rollback 12 m; 1.5 m between cars and 6 m before obstacles.
const engine::Bounds kCarBounds({0.0f, 0.7f, 0.0f}, {0.9f, 0.7f, 2.1f});

class RespawnPointTest : public test::CarTest {
 protected:
  Vector3 Resolve(float crashDistance, int id = -1) {
    Vector3 position;
    Quaternion rotation;
    Utility::ResolveRespawnPoint(*game::LevelPrefabConfig::Current()->GetRoadSlicesMap(), id, crashDistance, 12.0f,
                                 kCarBounds, position, rotation);
    return position;
  }

  game::ObstacleBounds* AddObstacle(Vector3 position, Vector3 extents, bool isStatic) {
    engine::GameObject* object = engine::GameObject::Create("Obstacle", nullptr, false);
    object->transform().SetPosition(position);
    auto* obstacle = object->AddComponent<game::ObstacleBounds>();
    obstacle->m_Bounds = engine::Bounds(Vector3::zero, extents);
    obstacle->m_IsLethal = true;
    obstacle->m_IsStatic = isStatic;
    object->SetActive(true);
    return obstacle;
  }
};

TEST_F(RespawnPointTest, ThePlainCaseRollsBackOnTheSliceCentre) {
  LoadStraightLevel();
  const Vector3 p = Resolve(500.0f);
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.z, 488.0f, 1e-3f);
}

TEST_F(RespawnPointTest, ABlockedRangeMovesTheCarJustBeforeItOrJustPastItsEnd) {
  LoadStraightLevel(test::StraightTrack(101, 10.0f, 12.0f), {{0.4f, 0.6f}});
  const float margin = Utility::ObjectLengthModifierOnRespawn * 4.2f;
  EXPECT_NEAR(Resolve(500.0f).z, 400.0f - margin, 1e-3f);
  EXPECT_NEAR(Resolve(610.0f).z, 600.0f + margin, 1e-3f) << "a crash past the range's end stays past it";
}

TEST_F(RespawnPointTest, TwoCarsCrashingAtOneSpotStandOneBehindTheOther) {
  LoadStraightLevel();
  test::TestCarActor& first = MakeCarAt(488.0f);
  test::TestCarActor& second = MakeCarAt(100.0f);
  game::RaceCars::All() = {engine::Ref<game::CarActor>(&first), engine::Ref<game::CarActor>(&second)};
  EXPECT_NEAR(Resolve(500.0f, first.InstanceID()).z, 488.0f, 1e-3f) << "a car ignores itself";
  EXPECT_NEAR(Resolve(500.0f, second.InstanceID()).z, 488.0f - 2.1f - 1.5f - 2.1f, 1e-3f);
}

TEST_F(RespawnPointTest, ALethalObstacleUnderTheCarPutsItBeforeTheObstacle) {
  LoadStraightLevel();
  AddObstacle({0.0f, 0.5f, 488.0f}, {1.0f, 0.5f, 0.5f}, false);  // shorter than the car, under its middle
  Frame();
  EXPECT_NEAR(Resolve(500.0f).z, 488.0f - 6.0f - 0.5f - 2.1f, 1e-3f);
}

TEST_F(RespawnPointTest, ASideCorridorIsTakenOnlyWithRoadUnderBothEndsOfTheCar) {
  LoadStraightLevel();
  // The obstacles find their span on a real road collider; the car's checks use the fake road.
  engine::GameObject* roadObject = engine::GameObject::Create("Road");
  roadObject->SetLayer(game::RaycastMasksAndLayers::RoadLayer());
  roadObject->transform().SetPosition({0.0f, -0.5f, 500.0f});
  roadObject->AddComponent<engine::BoxCollider>()->SetSize({12.0f, 1.0f, 1000.0f});
  // A static wall from the left edge to 2 m right of the centre, 10 m ahead of the candidate.
  AddObstacle({-2.0f, 0.5f, 498.0f}, {4.0f, 0.5f, 1.0f}, true);
  Frame();
  const Vector3 shifted = Resolve(500.0f);
  EXPECT_GT(shifted.x, 2.0f);
  EXPECT_NEAR(shifted.z, 488.0f, 1e-3f);

  road.holes = {{2.0f, 6.0f}};  // no road under the corridor: the slice centre stays
  EXPECT_NEAR(Resolve(500.0f).x, 0.0f, 1e-4f);
}

TEST_F(RespawnPointTest, ASearchThatNeverSettlesStopsWithAWarning) {
  LoadStraightLevel();
  // A queue of cars 5.7 m apart: each move lands the candidate on the next car.
  for (int i = 0; i < Utility::MaxRespawnPointSearchRestarts + 5; ++i)
    game::RaceCars::All().emplace_back(&MakeCarAt(488.0f - 5.7f * static_cast<float>(i)));
  const Vector3 p = Resolve(500.0f);
  EXPECT_TRUE(std::isfinite(p.z));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Respawn point search did not settle"));
}

}  // namespace
