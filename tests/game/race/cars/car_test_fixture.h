#pragma once
// A current level on a straight hand-made track, a fake road for the car's rays (a flat plane at
// y = 0, optionally with static boxes on it), tuning with known detection times, and test cars
// with four wheels that stand still unless a test moves them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/resources/template.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/car_physics_queries.h"
#include "game/race/cars/race_cars.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/race_track_area_modifier.h"
#include "game/race/track/road_slices_map.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"
#include "tests/game/race/track/hand_made_tracks.h"

namespace test {

class FakeRoad final : public game::CarPhysicsQueries {
 public:
  float halfWidth = 6.0f;
  // Static solid boxes (min, max) that lines and rays hit.
  std::vector<std::pair<engine::Vector3, engine::Vector3>> boxes;
  // Road is missing under these x spans.
  std::vector<std::pair<float, float>> holes;

  bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance, uint32_t,
               engine::RaycastHit& hit) const override {
    return Cast(origin, direction.Normalized(), maxDistance, hit);
  }
  bool Linecast(const engine::Vector3& start, const engine::Vector3& end, uint32_t, engine::RaycastHit& hit) const override {
    return Cast(start, (end - start).Normalized(), (end - start).Magnitude(), hit);
  }

 private:
  bool Cast(const engine::Vector3& origin, const engine::Vector3& direction, float length, engine::RaycastHit& hit) const {
    float best = length;
    bool found = false;
    for (const auto& [min, max] : boxes) {
      float t0 = 0.0f;
      float t1 = best;
      bool inside = true;
      for (int axis = 0; axis < 3 && inside; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        if (std::fabs(d) < 1e-6f) {
          inside = o >= min[axis] && o <= max[axis];
          continue;
        }
        float a = (min[axis] - o) / d;
        float b = (max[axis] - o) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        inside = t0 <= t1;
      }
      if (inside && t0 > 0.0f && t0 <= best) {
        best = t0;
        found = true;
        hit = {origin + direction * t0, -direction, t0, nullptr, nullptr};
      }
    }
    if (direction.y < 0.0f) {
      const float t = origin.y / -direction.y;
      const engine::Vector3 p = origin + direction * t;
      const bool overHole = std::any_of(holes.begin(), holes.end(),
                                        [&](const auto& span) { return p.x > span.first && p.x < span.second; });
      if (t >= 0.0f && t <= best && std::fabs(p.x) <= halfWidth && !overHole) {
        hit = {p, engine::Vector3::up, t, nullptr, nullptr};
        found = true;
      }
    }
    return found;
  }
};

class TestCarActor final : public game::CarActor {
 public:
  float RespawnDelayOnCrash() const override { return respawnDelay; }
  float TargetPositionLateralOffsetChangeSmoothingTime() const override { return 0.1f; }
  float TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const override { return 25.0f; }
  float respawnDelay = 1.0f;
};

class CarTest : public FrameworkTest {
 protected:
  static constexpr const char* kTuning =
      R"({"CarOffTrackStateDetectionTime":1.5,"CarUpsideDownStateDetectionTime":1.0,"CarStuckStateDetectionTime":2.5,)"
      R"("PlayerRespawnDelayAfterCrash":1.0,"CarRollbackDistanceAfterCrash":12.0,"ExtraSpacingBetweenCarsOnRespawn":1.5,)"
      R"("ExtraSpacingFromObstaclesOnRespawn":6.0,"ObstaclesInFrontOfTheCarDetectionDistanceOnRespawn":25.0,)"
      R"("LateralOffsetSmoothingTime":0.1,"LateralOffsetSmoothingMaxSpeed":25.0})";

  CarTest() {
    assets.Write("Parameters/GlobalGameParameters.json", kTuning);
    assets.Write("Parameters/AIParameters.json", "{}");
    game::CarPhysicsQueries::Install(&road);
    game::RaceCars::All().clear();
  }
  ~CarTest() override {
    game::CarPhysicsQueries::Install(nullptr);
    game::RaceCars::All().clear();
  }

  // A straight 1 km road along +z, 12 m wide (a slice every 10 m), with optional range modifiers
  // of the level (normalized ranges).
  game::RoadSlicesMap& LoadStraightLevel(std::vector<game::RoadSlice> slices = StraightTrack(101, 10.0f, 12.0f),
                                        std::vector<std::pair<float, float>> blockedRanges = {}) {
    engine::Template::RegisterBuilder("LevelPrefabs/CarLevel", [slices, blockedRanges](engine::GameObject& root) {
      auto* level = root.AddComponent<game::LevelPrefabConfig>();
      for (const auto& [from, to] : blockedRanges) {
        engine::GameObject* child = engine::GameObject::Create("Block", &root.transform());
        auto* block = child->AddComponent<game::RaceTrackBlockRespawnAreaModifier>();
        block->areaNormalizedRange = {from, to};
        level->raceTrackAreaModifiers.emplace_back(block);
      }
      level->SetRoadSlices(slices);
    });
    EXPECT_TRUE(game::LevelPrefabConfig::PerformInitialSetup("CarLevel"));
    return *game::LevelPrefabConfig::Current()->GetRoadSlicesMap();
  }

  // A car 4.2 m long and 1.8 m wide with its wheels 0.43 m up (origin on the contact plane),
  // driven by Car (the test driver unless a test brings its own).
  template <class Car = TestCarActor>
  Car& MakeCar() {
    engine::GameObject* root = engine::GameObject::Create("Car", nullptr, false);
    auto* car = root->AddComponent<Car>();
    car->m_Rigidbody = root->AddComponent<engine::Rigidbody>();
    car->carBounds = engine::Bounds({0.0f, 0.7f, 0.0f}, {0.9f, 0.7f, 2.1f});
    car->targetPositionOffset = 12.0f;
    for (const engine::Vector3 place : {engine::Vector3{-0.8f, 0.43f, 1.35f}, engine::Vector3{0.8f, 0.43f, 1.35f},
                                        engine::Vector3{-0.8f, 0.43f, -1.35f}, engine::Vector3{0.8f, 0.43f, -1.35f}}) {
      engine::GameObject* wheelObject = engine::GameObject::Create("Wheel", &root->transform());
      wheelObject->transform().SetLocalPosition(place);
      auto* wheel = wheelObject->AddComponent<engine::WheelCollider>();
      wheel->SetRadius(0.34f);
      car->wheelColliders.emplace_back(wheel);
      (place.z > 0.0f ? car->turnWheels : car->driveWheels).emplace_back(wheel);
    }
    root->SetActive(true);
    return *car;
  }

  // Set up at a distance and lateral offset on the current level's straight track.
  template <class Car = TestCarActor>
  Car& MakeCarAt(float distance, float lateralOffset = 0.0f) {
    Car& car = MakeCar<Car>();
    const game::RoadSlicesMap& map = *game::LevelPrefabConfig::Current()->GetRoadSlicesMap();
    const game::RoadSliceNative slice = map.EvaluateByDistance(distance);
    car.Setup(slice.GetRoadSlicePointByLateralOffset(lateralOffset).position, slice.Rotation(), map);
    return car;
  }

  AssetFolder assets;
  FakeRoad road;
};

}  // namespace test
