#pragma once
// A current level on a hand-made track, an optional road collider under it, and obstacles placed
// on it; the framework's ticker and tuning assets with default values.
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/resources/template.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "game/race/track/road_slices_map.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/framework/framework_test.h"
#include "tests/game/race/track/hand_made_tracks.h"

namespace test {

struct ObstacleSettings {
  engine::Vector3 position;
  engine::Vector3 extents{1.0f, 0.5f, 1.0f};
  bool isLethal = true;
  bool isStatic = true;
  bool isHole = false;
  engine::Quaternion rotation = engine::Quaternion::identity;
};

class RaceLevelTest : public FrameworkTest {
 protected:
  RaceLevelTest() {
    assets.Write("Parameters/AIParameters.json", "{}");
    assets.Write("Parameters/GlobalGameParameters.json", "{}");
  }

  // Makes the track current; its map is built (and the track's distance calculator chosen) at once.
  game::RoadSlicesMap& LoadLevel(std::vector<game::RoadSlice> slices, bool looped = false,
                                 float normalizedTrackStartPoint = 0.0f) {
    engine::Template::RegisterBuilder(
        "LevelPrefabs/TestLevel", [slices = std::move(slices), looped, normalizedTrackStartPoint](engine::GameObject& root) {
          auto* level = root.AddComponent<game::LevelPrefabConfig>();
          level->m_RaceTrackIsLooped = looped;
          level->normalizedTrackStartPoint = normalizedTrackStartPoint;
          level->SetRoadSlices(slices);
        });
    EXPECT_TRUE(game::LevelPrefabConfig::PerformInitialSetup("TestLevel"));
    return *game::LevelPrefabConfig::Current()->GetRoadSlicesMap();
  }

  // A flat road box with its top at y = 0, `width` wide, along +z from 0 to `length`.
  void AddRoadCollider(float width, float length) {
    engine::GameObject* road = engine::GameObject::Create("Road");
    road->SetLayer(game::RaycastMasksAndLayers::RoadLayer());
    road->transform().SetPosition({0.0f, -0.5f, length * 0.5f});
    road->AddComponent<engine::BoxCollider>()->SetSize({width, 1.0f, length});
  }

  // Registered from the next frame on.
  game::ObstacleBounds* AddObstacle(const ObstacleSettings& settings) {
    engine::GameObject* object = engine::GameObject::Create("Obstacle", nullptr, false);
    object->transform().SetPositionAndRotation(settings.position, settings.rotation);
    auto* obstacle = object->AddComponent<game::ObstacleBounds>();
    obstacle->m_Bounds = engine::Bounds(engine::Vector3::zero, settings.extents);
    obstacle->m_IsLethal = settings.isLethal;
    obstacle->m_IsStatic = settings.isStatic;
    obstacle->m_HoleInGroundMarker = settings.isHole;
    object->SetActive(true);
    return obstacle;
  }

  AssetFolder assets;
};

}  // namespace test
