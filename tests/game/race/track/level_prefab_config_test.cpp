/*
 * Checks levels from loading to the track map they build, using the baked levels in the resource
 * store, hand-made tracks, and levels that are missing or have unusable slices. Component types
 * are registered before any level is loaded. A loaded level becomes the current one and publishes
 * its strip texture and track length as global shader values; without a level these are a single
 * white pixel and 0. The baked levels are gone through one at a time, each destroyed before the
 * next is set up. The switch between the two projection searches is static, so tests that change
 * it set it themselves.
 */
#include "game/race/track/level_prefab_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/global_shader_values.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "game/flow/render/per_layer_culling_config.h"
#include "engine/resources/resource_store.h"
#include "engine/serialize/json_text.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/flow/scene/start_traffic_light_animator.h"
#include "game/progression/ingame_ads/ingame_ads_components.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "game/race/track/road_surface.h"
#include "game/race/track/track_wall_volume.h"
#include "game/race/traffic/traffic_car_hit_detection.h"
#include "game/race/trackside/trackside_components.h"
#include "hand_made_tracks.h"
#include "tests/framework/framework_test.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GlobalShaderValues;
using engine::Shader;
using engine::Vector3;
using game::LevelPrefabConfig;

// The framework's layers too: moving obstacles of the levels join them.
class LevelPrefabConfigTest : public test::FrameworkTest {
 protected:
  void SetUp() override {
    game::RegisterTrackComponents();
    game::RegisterObstacleComponents();  // the walls are obstacle triggers
    game::RegisterSceneScriptComponents();  // the start light
    game::RegisterRenderComponents();    // the race camera's distances on the level
    game::RegisterTrafficComponents();
    game::RegisterTracksideComponents();  // the set pieces
    game::RegisterInGameAdsComponents();  // the billboards
    // Global values outlive a test, so they are cleared lest a strip or length published earlier
    // pass for this test's own.
    GlobalShaderValues::Clear();
    store = std::make_unique<engine::ResourceStore>();
  }
  void TearDown() override {
    test::EngineTest::TearDown();
    // The store goes last, so it is still there while the base fixture tears down.
    store.reset();
  }

  std::vector<std::string> BakedLevels() const {
    std::vector<std::string> names;
    // Cuts the folder off: LevelPrefabs/Level_01 becomes Level_01, the form PerformInitialSetup
    // takes.
    for (const std::string& path : store->ListFolder("LevelPrefabs/", ".json"))
      names.push_back(path.substr(LevelPrefabConfig::kLevelPrefabsFolder.size()));
    return names;
  }

  // Sets up every baked level in turn and hands its track to `check`.
  template <class Check>
  void ForEachBakedTrack(Check check) {
    for (const std::string& name : BakedLevels()) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(LevelPrefabConfig::PerformInitialSetup(name));
      const game::RoadSlicesMap* map = LevelPrefabConfig::Current()->GetRoadSlicesMap();
      ASSERT_NE(map, nullptr);
      // A failed ASSERT inside `check` leaves only `check`, so the level is still destroyed and
      // the next one loaded. The map must not be kept after the call, because its level goes right
      // after it.
      check(*map);
      engine::Destroy(&LevelPrefabConfig::Current()->gameObject());
      Frame();
    }
  }

  // Null when nothing is published under the name or when the texture is of another type.
  static std::shared_ptr<engine::Texture2D> PublishedStrip() {
    return std::dynamic_pointer_cast<engine::Texture2D>(
        GlobalShaderValues::GetGlobalTexture(Shader::PropertyToID("_RaceTrackShadowMap")));
  }
  static float PublishedTrackLength() { return GlobalShaderValues::GetGlobalFloat(Shader::PropertyToID("_TrackLength")); }

  // Having no level does not mean having no texture: a white strip of width 1 and a length of 0
  // take the place of the level's values.
  static void ExpectNoLevelPublished() {
    const auto strip = PublishedStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width, 1);
    EXPECT_EQ(strip->GetPixel(0, 0), (engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(PublishedTrackLength(), 0.0f);
  }

  std::unique_ptr<engine::ResourceStore> store;
};

TEST_F(LevelPrefabConfigTest, EveryBakedLevelLoadsWithItsRoadAndWalls) {
  const std::vector<std::string> levels = BakedLevels();
  // Without this lower bound an empty folder would pass, as the loop would check nothing.
  ASSERT_GE(levels.size(), 8u);
  for (const std::string& name : levels) {
    SCOPED_TRACE(name);
    // Cleared for each level, so that the error count below belongs to this level alone.
    log.Clear();
    ASSERT_TRUE(LevelPrefabConfig::PerformInitialSetup(name));
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    LevelPrefabConfig* level = LevelPrefabConfig::Current();
    ASSERT_NE(level, nullptr);
    game::RoadSlicesMap* map = level->GetRoadSlicesMap();
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->TrackLength(), 1500.0f);
    EXPECT_LE(map->TrackLength(), 4000.0f);
    EXPECT_EQ(PublishedTrackLength(), map->TrackLength());
    ASSERT_NE(PublishedStrip(), nullptr);

    // The road collider lies under every slice centre.
    int misses = 0;
    for (const game::RoadSliceNative& slice : map->RoadSlicesNative()) {
      engine::RaycastHit hit;
      // The ray starts 2 m above the centre along the slice's own normal, so on banked or sloping
      // road it still meets the surface head-on. A hit at 1.95 to 2.05 m counts; a road lying 0.1
      // m too low gives 2.1 and is a miss.
      const Vector3 above = slice.CenterPointPosition() + slice.Normal() * 2.0f;
      // The order matters: `hit` is read only once the ray has hit something.
      if (!engine::Physics::Raycast(above, -slice.Normal(), hit, 5.0f, game::RaycastMasksAndLayers::RoadLayerMask()) ||
          hit.collider->gameObject().layer() != game::RaycastMasksAndLayers::RoadLayer() ||
          engine::Mathf::Abs(hit.distance - 2.0f) > 0.05f)
        ++misses;
    }
    EXPECT_EQ(misses, 0);

    // Walls on both edges: trigger boxes tagged "Wall" on layer "ObstacleTrigger".
    const std::vector<game::TrackWallVolume*> walls = level->gameObject().GetComponentsInChildren<game::TrackWallVolume>();
    // A lower bound for both edges together: 300 slices need at least 298 walls.
    EXPECT_GE(walls.size(), map->RoadSlicesNative().size() - 2);
    for (const game::TrackWallVolume* wall : walls) {
      EXPECT_EQ(wall->gameObject().tag(), "Wall");
      EXPECT_EQ(wall->gameObject().layer(), game::RaycastMasksAndLayers::ObstacleTriggerLayer());
      const auto* box = wall->gameObject().GetComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger());
    }

    // The group search finds what the full scan finds (on a loop, away from the seam).
    const float margin = map->IsLooped() ? 20.0f : 0.0f;
    // The step is an uneven 9.7 m, so that the samples fall at changing places between slices.
    for (float d = margin + 0.5f; d < map->TrackLength() - margin; d += 9.7f) {
      for (float lateral : {-4.0f, 0.0f, 4.0f}) {
        const Vector3 point = map->EvaluateRoadSlicePoint(d, lateral).position + map->EvaluateByDistance(d).Normal();
        game::RoadSliceNative grouped;
        // The group search can fail to find a slice; `grouped` is only worth reading when it
        // returns true.
        ASSERT_TRUE(map->TryProjectUsingRoadSlicesGroups(point, grouped)) << d;
        ASSERT_NEAR(grouped.distanceFromStart, map->ProjectByFullScan(point).distanceFromStart, 1e-3f) << d;
      }
    }
    engine::Destroy(&level->gameObject());
    Frame();
  }
}

TEST_F(LevelPrefabConfigTest, MissingLevelLeavesNoLevel) {
  // A good level comes first, so that the failed setup has something to take down: afterwards
  // neither its strip nor its length may remain.
  ASSERT_TRUE(LevelPrefabConfig::PerformInitialSetup("Level_01"));
  ASSERT_NE(LevelPrefabConfig::Current(), nullptr);
  EXPECT_FALSE(LevelPrefabConfig::PerformInitialSetup("NoSuchLevel"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level object \"LevelPrefabs/NoSuchLevel\" could not be loaded."));
  ExpectNoLevelPublished();

  log.Clear();
  // A name that climbs out of the level folder is refused with an error, and the load still leaves
  // no current level.
  LevelPrefabConfig::Load("../Level_01");
  EXPECT_EQ(LevelPrefabConfig::Current(), nullptr);
  // The load is asynchronous, so two frames give a level the chance to turn up late.
  Frames(2);
  EXPECT_EQ(LevelPrefabConfig::Current(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Refused resource path"));
  ExpectNoLevelPublished();
}

TEST_F(LevelPrefabConfigTest, AsyncLoadReplacesTheCurrentLevel) {
  ASSERT_TRUE(LevelPrefabConfig::PerformInitialSetup("Level_01"));
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<LevelPrefabConfig> first = LevelPrefabConfig::Current();
  // The old level goes when the load starts, not when the new one arrives. Until the request is
  // done there is no current level, and callers have to cope with that gap.
  const auto request = LevelPrefabConfig::Load("Level_02");
  EXPECT_FALSE(first);  // destroyed at once
  EXPECT_EQ(LevelPrefabConfig::Current(), nullptr);
  ExpectNoLevelPublished();  // the old strip is released
  EXPECT_FALSE(request->isDone());
  Frames(2);
  ASSERT_TRUE(request->isDone());
  LevelPrefabConfig* second = LevelPrefabConfig::Current();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().name(), "Level_02");
  EXPECT_TRUE(second->IsRaceTrackLooped());
  EXPECT_EQ(PublishedTrackLength(), second->TrackLength());
  // Wider than the single pixel that stands for no level, so a real strip is published again.
  EXPECT_GT(PublishedStrip()->width, 1);
}

TEST_F(LevelPrefabConfigTest, MapIsCachedUntilDisabled) {
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelPrefabConfig>();
  level->normalizedTrackFinishPoint = 1.0f;
  // 101 slices 20 m apart end at 100 * 20 = 2000 m, and a normalized finish of 1 therefore lies at
  // 2000 m.
  level->SetRoadSlices(test::StraightTrack(101, 20.0f));
  game::RoadSlicesMap* map = level->GetRoadSlicesMap();
  ASSERT_NE(map, nullptr);
  // The same pointer twice shows that the second call did not build the map anew.
  EXPECT_EQ(level->GetRoadSlicesMap(), map);
  EXPECT_EQ(level->RoadSlicesCount(), 101);
  EXPECT_FLOAT_EQ(level->TrackFinishPointDistanceFromStart(), 2000.0f);
  // Disabling disposes of the map, so `map` must not be used from here on.
  level->SetEnabled(false);
  EXPECT_TRUE(log.Contains("RoadSlicesMap Dispose IsInEditMode: False"));
  level->SetEnabled(true);
  game::RoadSlicesMap* rebuilt = level->GetRoadSlicesMap();
  ASSERT_NE(rebuilt, nullptr);
  // A new map may be given the old one's address, so the test asks whether it is disposed instead
  // of comparing pointers.
  EXPECT_FALSE(rebuilt->IsDisposed());
}

// The shipped tuning turns the quicker projection on; a level's track takes the switch when made.
TEST_F(LevelPrefabConfigTest, TheTracksProjectionFollowsTheTuningsSwitch) {
  // Switched off first, so that finding it on below can only be the work of the level making its
  // map.
  game::RoadSlicesMap::OptimizeProjectionCalculation = false;
  ASSERT_TRUE(store->LoadData<game::GlobalGameParameters>(game::GlobalGameParameters::kResourcePath)->OptimizeProjectionCalculation);
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelPrefabConfig>();
  level->SetRoadSlices(test::StraightTrack(101, 20.0f));
  const game::RoadSlicesMap* map = level->GetRoadSlicesMap();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(game::RoadSlicesMap::OptimizeProjectionCalculation);
  // Both searches find the same slice on the straight.
  const float grouped = map->Project({1.0f, 0.0f, 731.0f}).distanceFromStart;
  // Project reads the switch on each call, so the same map now answers with the other search. This
  // also leaves it off for later tests.
  game::RoadSlicesMap::OptimizeProjectionCalculation = false;
  EXPECT_FLOAT_EQ(map->Project({1.0f, 0.0f, 731.0f}).distanceFromStart, grouped);
}

// A car keeps a cursor and projects near where it was; the projection must still be the plain
// search's, on every baked level and with either search: on the road, at and past its edges,
// above it and beyond the box that accepts a point, across a loop's seam, with a cursor that
// follows the points, one that jumped half a lap away and ones that point at no usable slice.
TEST_F(LevelPrefabConfigTest, ProjectionWithACursorIsThePlainProjectionOnEveryBakedTrack) {
  ForEachBakedTrack([&](const game::RoadSlicesMap& track) {
    const game::RoadSlicesMap* map = &track;
    const int count = static_cast<int>(map->RoadSlicesNative().size());
    for (const bool byGroups : {false, true}) {
      // Set here, after the level is loaded, because making the map takes the switch from the
      // tuning and would overwrite an earlier choice.
      game::RoadSlicesMap::OptimizeProjectionCalculation = byGroups;
      game::RoadSliceCursor following;
      int checked = 0;
      // Runs from 20 m before the start to 40 m past the end, which on a loop crosses the seam in
      // both directions.
      for (float d = -20.0f; d < map->TrackLength() + 40.0f; d += 8.3f) {
        const game::RoadSliceNative along = map->EvaluateByDistance(d);
        const float half = along.width * 0.5f;
        // Offsets from the centre line, scaled by the road's width at this distance: an 8 m road
        // gives -7.2, -4, 0, 2, 6.9 and 13 m.
        for (const float lateral : {-half - 3.2f, -half, 0.0f, half * 0.5f, half + 2.9f, half + 9.0f}) {
          for (const float height : {0.6f, 9.5f, 14.0f}) {
            const Vector3 point = map->EvaluateRoadSlicePoint(d, 0.0f).position + along.Right() * lateral +
                                  along.Normal() * height;
            game::RoadSliceCursor fresh;
            const game::RoadSliceNative expected = map->Project(point);
            // Project writes the slice it found into the cursor, so `fresh` holds the index each
            // of the other cursors must end up with.
            const game::RoadSliceNative plain = map->Project(point, fresh);
            ASSERT_EQ(plain.distanceFromStart, expected.distanceFromStart) << d << " " << lateral << " " << height;
            // With 300 slices and the answer at 200, the second cursor starts at (200 + 150) % 300
            // = 50. The last three are below the range, on the last slice and past the end.
            std::vector<game::RoadSliceCursor> cursors = {following, {(fresh.sliceIndex + count / 2) % count},
                                                          {-7}, {count - 1}, {count + 3}};
            for (game::RoadSliceCursor& cursor : cursors) {
              const game::RoadSliceNative hinted = map->Project(point, cursor);
              // Compared exactly, without a tolerance: a cursor may change where the search begins
              // but not its result.
              ASSERT_EQ(hinted.distanceFromStart, expected.distanceFromStart) << d << " " << lateral << " " << height;
              ASSERT_EQ(hinted.CenterPointPosition(), expected.CenterPointPosition()) << d << " " << lateral;
              // Even a cursor that started out of range must be left on the right slice, ready for
              // the next call.
              ASSERT_EQ(cursor.sliceIndex, fresh.sliceIndex) << d << " " << lateral << " " << height;
            }
            // The vector holds copies, so the updated first one has to be copied back or
            // `following` would never move.
            following = cursors.front();
            ++checked;
          }
        }
      }
      // Guards against loops that hardly ran. The shortest track allowed, 1500 m, gives 188
      // distances * 6 offsets * 3 heights = 3384 points.
      EXPECT_GT(checked, 3000);
    }
    // The switch is static and would otherwise stay on for whatever runs next.
    game::RoadSlicesMap::OptimizeProjectionCalculation = false;
  });
}

// The angle in radians, from 0 to pi, taken from the lengths of cross and dot product. Both scale
// with the vectors' lengths, so neither needs to be normalized: (1, 0, 0) and (0, 0, 2) give
// atan2(2, 0), a right angle. Unlike an arc cosine it stays accurate for the tiny angles between
// neighbouring slices, and doubles keep rounding well under the tolerances.
double AngleBetween(Vector3 a, Vector3 b) {
  const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz);
}

// Neighbouring slices' directions are interpolated by a normalized lerp below about 10 degrees;
// on every baked track every direction stays within the stated tolerance of the exact arc.
TEST_F(LevelPrefabConfigTest, SliceDirectionsStayOnTheArcOnEveryBakedTrack) {
  ForEachBakedTrack([&](const game::RoadSlicesMap& map) {
    const auto slices = map.RoadSlicesNative();
    double worst = 0.0;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list.
    for (size_t i = 0; i + 1 < slices.size(); ++i) {
      const game::RoadSliceNative& a = slices[i];
      const game::RoadSliceNative& b = slices[i + 1];
      std::vector<std::pair<Vector3, Vector3>> directions = {
          {a.forward, b.forward}, {a.right, b.right}, {a.Normal(), b.Normal()}};
      // The points' normals are checked too, since they can differ from the slice's own normal.
      for (int p = 0; p < game::kRoadSlicePointCount; ++p) directions.emplace_back(a.Point(p).normal, b.Point(p).normal);
      for (const auto& [from, to] : directions) {
        const double fromLength = from.Magnitude(), toLength = to.Magnitude();
        const double angle = AngleBetween(from, to);
        for (const float t : {0.2f, 0.5f, 0.85f}) {
          // For directions 4 degrees apart, t = 0.5 should give one 2 degrees from `from`; `off`
          // is how far the result strays from that.
          const Vector3 result = game::SlerpDirection(from, to, t);
          // On the arc the result is t of the way round, in the plane of both ends.
          const double off = std::abs(AngleBetween(from, result) - t * angle);
          worst = std::max(worst, off);
          EXPECT_LE(off, game::SlerpDirectionNlerpTolerance) << i << " t " << t;
          // The two part angles add up to the whole only if the result lies between both ends in
          // their common plane; off that plane the sum is larger.
          EXPECT_NEAR(AngleBetween(from, result) + AngleBetween(result, to), angle, 1e-5) << i << " t " << t;
          // The length is interpolated along with the direction: lengths of 1 and 1.2 give 1.1
          // halfway.
          EXPECT_NEAR(result.Magnitude(), fromLength + (toLength - fromLength) * t, 1e-5) << i;
        }
      }
    }
    // `worst` starts at 0, so this fails if no direction was compared at all.
    EXPECT_GT(worst, 0.0);
  });
}

TEST_F(LevelPrefabConfigTest, UnusableSlicesGiveNoMap) {
  auto* empty = engine::GameObject::Create("Empty")->AddComponent<LevelPrefabConfig>();
  EXPECT_EQ(empty->GetRoadSlicesMap(), nullptr);
  // Asked again on purpose: the failure is remembered, so these calls and TrackLength log one
  // error between them, not one each.
  EXPECT_EQ(empty->GetRoadSlicesMap(), nullptr);
  EXPECT_EQ(empty->TrackLength(), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Level object Empty has no usable track: the track has no road slices."));
  // Without a track this must publish the white pixel and the zero length.
  empty->CalculateAndAssignTrackShadowMap();
  ExpectNoLevelPublished();

  log.Clear();
  auto* thin = engine::GameObject::Create("Thin")->AddComponent<LevelPrefabConfig>();
  std::vector<game::RoadSlice> slices = test::StraightTrack(10, 5.0f);
  // Hand-made slices have seven points, so slice 4 is left with six. One bad slice is enough to
  // refuse the whole track, and the error names it.
  slices[4].points.pop_back();
  thin->SetRoadSlices(std::move(slices));
  EXPECT_EQ(thin->GetRoadSlicesMap(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "road slice 4 has 6 points, 7 are needed"));
}

}  // namespace

namespace {

// Checks the level list against the store: each entry must name a baked level and have at least
// one lap.
TEST_F(LevelPrefabConfigTest, LevelListNamesBakedLevelsAndOpensWithACommonOne) {
  const std::optional<std::string> text = store->LoadText("LevelConfigs/RELEASE_LevelsConfig");
  ASSERT_TRUE(text);
  const engine::JsonParse parsed = engine::ParseJson(*text);
  ASSERT_TRUE(parsed);
  const engine::Json& levels = parsed.value.at("m_LevelConfigs");
  // Asserted, as front() on the next line needs at least one entry.
  ASSERT_FALSE(levels.empty());
  EXPECT_FALSE(levels.front().at("bossLevel").get<bool>());
  int common = 0;
  int bosses = 0;
  for (const engine::Json& level : levels) {
    const std::string name = level.at("levelPrefabName").get<std::string>();
    // The list and the prefabs are separate assets, so a renamed or missing level shows up here by
    // name.
    EXPECT_FALSE(store->Locate("LevelPrefabs/" + name, {".json"}).empty()) << name;
    EXPECT_GE(level.at("lapsNumber").get<int>(), 1) << name;
    (level.at("bossLevel").get<bool>() ? bosses : common) += 1;
  }
  // Six common levels and two bosses make eight, the same minimum as for the baked levels above.
  EXPECT_GE(common, 6);
  EXPECT_GE(bosses, 2);
}

}  // namespace
