// A race depends only on its seed and level: not on the races run before it in the same process,
// nor on the folder its assets lie in. Compared pose by pose, every car after every frame.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/race_runner/runner/bot_opponents.h"
#include "apps/race_runner/runner/race_runner.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/resources/asset_roots.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/race_cars.h"

namespace {

struct CarPose {
  int frame = 0;
  int carIndex = -1;
  engine::Vector3 position;
  engine::Quaternion rotation;

  bool operator==(const CarPose& other) const {
    return frame == other.frame && carIndex == other.carIndex && position.x == other.position.x &&
           position.y == other.position.y && position.z == other.position.z && rotation.x == other.rotation.x &&
           rotation.y == other.rotation.y && rotation.z == other.rotation.z && rotation.w == other.rotation.w;
  }
};

struct RecordedRace {
  std::vector<CarPose> poses;  // every car's, each time it moved, in order
  std::string text;            // the runner's report
};

// One race in an engine of its own, as the runner's command and the benchmark run it.
RecordedRace Race(const race_runner::RaceSettings& settings, const engine::AssetRoots& roots) {
  RecordedRace race;
  {
    engine::Engine engine;
    engine::ResourceStore store(roots);
    game::EventManager& events = game::The::EventManager();
    auto moved = events.CarPositionChanged.Subscribe([&](game::CarActor* car) {
      const std::vector<engine::Ref<game::CarActor>>& cars = game::RaceCars::All();
      int index = -1;
      for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].get() == car) index = static_cast<int>(i);
      }
      race.poses.push_back({engine::Time::frameCount(), index, car->transform().position(), car->transform().rotation()});
    });
    race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
    race.text = runner.Run(settings).ToText();
    events.CarPositionChanged.Unsubscribe(moved);
    engine.Shutdown();
  }
  framework::StaticInstances::ResetForTests();
  return race;
}

void ExpectSamePoses(const RecordedRace& expected, const RecordedRace& actual, const char* what) {
  ASSERT_GT(expected.poses.size(), 1000u) << "the race did not run";
  size_t i = 0;
  while (i < expected.poses.size() && i < actual.poses.size() && expected.poses[i] == actual.poses[i]) ++i;
  if (i < expected.poses.size() || i < actual.poses.size()) {
    const CarPose& at = i < expected.poses.size() ? expected.poses[i] : actual.poses[i];
    ADD_FAILURE() << what << ": the poses part at frame " << at.frame << ", car " << at.carIndex << " (record " << i
                  << " of " << expected.poses.size() << ")";
  }
  EXPECT_EQ(actual.text, expected.text) << what;
}

// A copy of what a race on `level` reads: the source assets and the level's baked prefab, in a
// folder of its own with a longer path than the build's.
class CopiedAssets {
 public:
  CopiedAssets(const engine::AssetRoots& from, const std::string& level) {
    std::string pattern = (std::filesystem::temp_directory_path() / "race-assets-copied-elsewhere-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = pattern;
    roots_ = {base_ / "a" / "generated", base_ / "b" / "source assets"};
    std::filesystem::create_directories(roots_.source);
    std::filesystem::copy(from.source, roots_.source, std::filesystem::copy_options::recursive);
    const std::filesystem::path prefab = std::filesystem::path("LevelPrefabs") / (level + ".json");
    std::filesystem::create_directories((roots_.generated / prefab).parent_path());
    std::filesystem::copy_file(from.generated / prefab, roots_.generated / prefab);
  }
  ~CopiedAssets() { std::filesystem::remove_all(base_); }
  CopiedAssets(const CopiedAssets&) = delete;
  CopiedAssets& operator=(const CopiedAssets&) = delete;

  const engine::AssetRoots& roots() const { return roots_; }

 private:
  std::filesystem::path base_;
  engine::AssetRoots roots_;
};

// An open level with traffic and obstacles, the full field, the racing line (it asks the avoidance
// search every 0.25 s); the first 10 s, respawns and overtaking included.
TEST(RaceDeterminismTest, ARaceIsTheSameAfterAnotherLevelAndFromAnotherFolder) {
  const engine::AssetRoots roots = engine::AssetRoots::Find();
  race_runner::RaceSettings settings{"Level_04", 8, 1, 1, 10.0f};
  settings.scriptedPlayer = race_runner::EScriptedPlayer::RacingLine;
  race_runner::RaceSettings other{"Level_02", 8, 3, 2, 6.0f};

  const RecordedRace first = Race(settings, roots);
  Race(other, roots);
  ExpectSamePoses(first, Race(settings, roots), "after a race on another level");
  const CopiedAssets copy(roots, settings.level);
  ExpectSamePoses(first, Race(settings, copy.roots()), "from a copy of the assets");
}

}  // namespace
