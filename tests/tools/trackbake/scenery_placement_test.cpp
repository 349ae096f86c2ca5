/*
 * Checks where scenery pieces land beside a baked road, that bad scenery fields are refused, and
 * that the pieces survive being written to a level and loaded again. Track and Set build small
 * descriptions, which go through BakeTrack to get road slices; PlaceScenery then works from those
 * slices, and WriteLevelTemplate turns description and slices into JSON. Placement is judged
 * against a separate, sampled measure of the distance to the road. The loading test calls
 * PlaceScenery a second time for its expected pieces, so it relies on equal input giving equal
 * pieces in the same order.
 */
#include "tools/trackbake/scenery_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/math/vector.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/template.h"
#include "engine/serialize/json_text.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/scenery_ground.h"
#include "tests/support/engine_fixture.h"
#include "tools/trackbake/track_baker.h"

namespace {

using trackbake::ScenerySet;
using trackbake::TrackDescription;

// Wraps one scenery set in an otherwise default description. Callers state whether the segments
// close into a loop, because the placement is given that flag as well.
TrackDescription Track(std::vector<trackbake::TrackSegment> segments, bool looped, ScenerySet set) {
  TrackDescription description;
  description.name = "Test";
  description.looped = looped;
  description.segments = std::move(segments);
  description.scenery = {std::move(set)};
  return description;
}

// The fixed seed keeps the layouts repeatable. The order of the kinds matters: other tests change
// Tree, Rock and Building through indices 0, 1 and 2.
ScenerySet Set(float density, float near, float far) {
  ScenerySet set;
  set.seed = 5;
  set.density = density;
  set.near = near;
  set.far = far;
  set.kinds = {
      {"Tree", 3.0f, {}, {}, 0.8f, 1.4f}, {"Rock", 1.0f, {}, {}, 1.0f, 2.0f}, {"Building", 0.5f, {}, {}, 1.0f, 1.0f}};
  return set;
}

// Plan distance from `point` to the road, measured on a grid laid over every span (about 1 m
// along and across), independent of how the baker measures it.
float SampledDistanceToRoad(const std::vector<game::RoadSlice>& slices, const engine::Vector3& point) {
  // Larger than any distance on these tracks, so the first sample replaces it. With fewer than two
  // slices there is no span to sample and this value is returned.
  float nearest = 1e9f;
  for (size_t k = 0; k + 1 < slices.size(); ++k) {
    // Five steps, with v from 0 to 1 in quarters, so both slices that bound the span are sampled
    // too.
    for (int along = 0; along <= 4; ++along) {
      const float v = static_cast<float>(along) / 4.0f;
      const engine::Vector3 left =
          engine::Vector3::LerpUnclamped(slices[k].points.front().position, slices[k + 1].points.front().position, v);
      const engine::Vector3 right =
          engine::Vector3::LerpUnclamped(slices[k].points.back().position, slices[k + 1].points.back().position, v);
      // Fifteen samples from edge to edge, both edges included. On a 12 m road they lie 12 / 14,
      // or about 0.86 m, apart.
      for (int across = 0; across <= 14; ++across) {
        const engine::Vector3 sample = engine::Vector3::LerpUnclamped(left, right, static_cast<float>(across) / 14.0f);
        // Height is left out, so a spot below a bridge counts as being on the road.
        const float dx = sample.x - point.x;
        const float dz = sample.z - point.z;
        nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
      }
    }
  }
  return nearest;
}

struct LayoutCase {
  const char* name;
  TrackDescription description;
  float minShare;  // of the pieces asked for that find room
};

// Bands that reach across another part of the road: the far leg of a hairpin, the infield of a
// small oval and the crossing of a figure of eight on a bridge.
std::vector<LayoutCase> LayoutCases() {
  // An arc's radius is its length divided by its turn in radians. The hairpin's 56.549 m over 180
  // degrees gives 18 m, so its legs run 36 m apart and a 60 m band reaches over the other one; the
  // oval's radius is 60 m and its band of 150 m spans the whole infield. In the bridge both the
  // turns and the third numbers cancel out, which closes the loop. Those three expect a smaller
  // share because the road takes up much of their band.
  return {
      {"straight", Track({{400.0f}}, false, Set(12.0f, 5.0f, 30.0f)), 0.9f},
      {"hairpin", Track({{150.0f}, {56.549f, 180.0f}, {150.0f}}, false, Set(20.0f, 4.0f, 60.0f)), 0.3f},
      {"oval", Track({{100.0f}, {188.496f, 180.0f}, {100.0f}, {188.496f, 180.0f}}, true, Set(20.0f, 4.0f, 150.0f)),
       0.3f},
      {"bridge",
       Track({{60.0f}, {282.743f, 270.0f, 16.0f}, {60.0f}, {60.0f}, {282.743f, -270.0f, -16.0f}, {60.0f}}, true,
             Set(10.0f, 3.0f, 50.0f)),
       0.3f},
  };
}

TEST(SceneryPlacementTest, PiecesKeepClearOfEveryPartOfTheRoadAndInsideTheirBand) {
  constexpr float kSampling = 0.5f;  // the grid above is at most this far off the true nearest point
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.name);
    const trackbake::BakeResult baked = trackbake::BakeTrack(c.description);
    ASSERT_TRUE(baked.ok()) << baked.problems.front();
    const ScenerySet& set = c.description.scenery.front();
    const std::vector<trackbake::SceneryPlacement> pieces =
        trackbake::PlaceScenery(c.description.scenery, baked.slices, c.description.looped);
    // Density counts pieces per 100 m of road. The straight asks for 12 * 400 / 100 = 48 pieces,
    // and its share of 0.9 makes 43.2, so at least 44 must find room.
    const float asked = set.density * baked.slices.back().distanceFromStart / 100.0f;
    EXPECT_GE(static_cast<float>(pieces.size()), c.minShare * asked);
    int left = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const trackbake::SceneryPlacement& piece = pieces[i];
      const float toRoad = SampledDistanceToRoad(baked.slices, piece.position);
      // The stricter of two limits applies: the near edge of the band, or the piece's own radius
      // plus the clearance. A wide piece may therefore have to stand farther out than near.
      EXPECT_GE(toRoad + kSampling, std::max(set.near, piece.footprintRadius + trackbake::kSceneryRoadClearance))
          << "piece " << i << " at " << piece.position.x << ", " << piece.position.z;
      // Samples lie on the road, so they can overstate the distance to it but hardly understate
      // it; a piece right at the far edge needs this slack.
      EXPECT_LE(toRoad, set.far + kSampling) << "piece " << i;
      // Comparing only with earlier pieces covers each pair once.
      for (size_t j = 0; j < i; ++j) {
        const float dx = piece.position.x - pieces[j].position.x;
        const float dz = piece.position.z - pieces[j].position.z;
        // Circles may touch; the small allowance absorbs rounding.
        EXPECT_GE(std::sqrt(dx * dx + dz * dz), piece.footprintRadius + pieces[j].footprintRadius - 1e-3f)
            << "pieces " << j << " and " << i << " overlap";
      }
      // Across the start of the first slice's right: which side of the road it stands on.
      const game::RoadSlice& first = baked.slices.front();
      if (engine::Vector3::Dot(piece.position - first.centerPoint.position, first.right) < 0.0f) ++left;
    }
    // The first slice's right tells the sides apart only where the road never turns, so the count
    // is used for the straight alone. Both sides must have at least one piece.
    if (std::string(c.name) == "straight") {
      EXPECT_GT(left, 0);
      EXPECT_LT(left, static_cast<int>(pieces.size()));
    }
  }
}

// Compares the whole level as text, so any change in the order of pieces or in a written number
// counts as a difference. Only the seed changes between the last two bakes.
TEST(SceneryPlacementTest, TheSameDescriptionGivesTheSameLevelAndTheSeedChangesIt) {
  TrackDescription description = LayoutCases()[1].description;
  auto bake = [](const TrackDescription& d) {
    trackbake::BakeResult baked = trackbake::BakeTrack(d);
    return engine::WriteJson(trackbake::WriteLevelTemplate(d, baked.slices));
  };
  const std::string first = bake(description);
  EXPECT_EQ(bake(description), first);
  description.scenery.front().seed = 6;
  EXPECT_NE(bake(description), first);
}

TEST(SceneryPlacementTest, RefusesBadSceneryFields) {
  struct BadCase {
    const char* fragment;
    void (*spoil)(ScenerySet&);
  };
  // Each row spoils one field of a set that is otherwise valid, with a band from 5 to 20. A near
  // of 30 passes the far edge, and a far of 1000 is refused although it lies beyond near, so the
  // band also has an upper limit.
  const BadCase cases[] = {
      {"unknown scenery kind \"Cactus\"", [](ScenerySet& s) { s.kinds[0].kind = "Cactus"; }},
      {"density must be 0 to 100", [](ScenerySet& s) { s.density = -1.0f; }},
      {"density must be 0 to 100", [](ScenerySet& s) { s.density = 1000.0f; }},
      {"the band needs 0 <= near < far", [](ScenerySet& s) { s.near = 30.0f; }},
      {"the band needs 0 <= near < far", [](ScenerySet& s) { s.near = -2.0f; }},
      {"the band needs 0 <= near < far", [](ScenerySet& s) { s.far = 1000.0f; }},
      {"has no kinds", [](ScenerySet& s) { s.kinds.clear(); }},
      {"Tree needs a positive weight", [](ScenerySet& s) { s.kinds[0].weight = 0.0f; }},
      {"Rock needs 0 < minScale <= maxScale", [](ScenerySet& s) { s.kinds[1].minScale = 3.0f; }},
      {"Rock needs 0 < minScale <= maxScale", [](ScenerySet& s) { s.kinds[1].minScale = 0.0f; }},
      {"Building has variants 0 to 3",
       [](ScenerySet& s) {
         // Variant 1 is allowed; the 4 alone makes the list bad.
         s.kinds[2].variants = {1, 4};
       }},
      {"Tree colours need r, g and b from 0 to 2",
       [](ScenerySet& s) {
         s.kinds[0].colors = {{0.5f, 3.0f, 0.5f, 1.0f}};
       }},
  };
  for (const BadCase& c : cases) {
    ScenerySet set = Set(10.0f, 5.0f, 20.0f);
    c.spoil(set);
    const trackbake::BakeResult baked = trackbake::BakeTrack(Track({{300.0f}}, false, set));
    // Must stop here on an unexpected success, because the message below reads the first problem.
    ASSERT_FALSE(baked.ok()) << c.fragment;
    bool mentioned = false;
    for (const std::string& problem : baked.problems)
      mentioned = mentioned || problem.find(c.fragment) != std::string::npos;
    EXPECT_TRUE(mentioned) << c.fragment << " not in: " << baked.problems.front();
  }
}

class SceneryTemplateTest : public test::EngineTest {};

TEST_F(SceneryTemplateTest, PiecesLoadFromTheLevelTemplateOnTheSceneryLayer) {
  // Comes before the template is parsed and instantiated, since the level's JSON refers to
  // components by type name.
  game::RegisterTrackComponents();
  ScenerySet set = Set(10.0f, 5.0f, 30.0f);
  set.kinds[0].colors = {{0.6f, 1.2f, 0.5f, 1.0f}};
  // Even numbers only, so that the parity check below can spot a variant that is not listed.
  set.kinds[0].variants = {0, 2, 4};
  TrackDescription description = Track({{300.0f}}, false, set);
  description.groundColor = {0.7f, 0.55f, 0.3f, 1.0f};
  trackbake::BakeResult baked = trackbake::BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const std::vector<trackbake::SceneryPlacement> pieces =
      trackbake::PlaceScenery(description.scenery, baked.slices, description.looped);
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  // The position among the level's children is fixed here; the name check after it reports a
  // changed order.
  const engine::Json& sceneryNode = level.at("template").at("children").at(4);
  ASSERT_EQ(sceneryNode.at("name"), "Scenery");
  // Gives the scenery node a template root of its own, so that it loads without the rest of the
  // level.
  engine::Json sceneryOnly = engine::Json::object();
  sceneryOnly["template"] = sceneryNode;
  const auto scenery = engine::Template::Parse(engine::WriteJson(sceneryOnly), "Scenery");
  ASSERT_NE(scenery, nullptr);
  engine::GameObject* root = scenery->Instantiate();
  EXPECT_EQ(root->layer(), engine::LayerMask::NameToLayer("Scenery"));
  const std::vector<game::SceneryPiece*> loaded = root->GetComponentsInChildren<game::SceneryPiece>();
  ASSERT_EQ(loaded.size(), pieces.size());
  // Without this, an empty level would pass the loop below without checking anything.
  ASSERT_FALSE(loaded.empty());
  for (size_t i = 0; i < loaded.size(); ++i) {
    const game::SceneryPiece& piece = *loaded[i];
    EXPECT_EQ(piece.gameObject().layer(), engine::LayerMask::NameToLayer("Scenery"));
    EXPECT_EQ(piece.kind, pieces[i].kind);
    EXPECT_EQ(piece.variant, pieces[i].variant);
    // Exact equality: the number has to come through the JSON text unchanged. Only the position,
    // read through the transform, is given a tolerance.
    EXPECT_EQ(piece.scale, pieces[i].scale);
    EXPECT_EQ(piece.color, pieces[i].color);
    if (piece.kind == game::SceneryKind::Tree) {
      EXPECT_EQ(piece.variant % 2, 0) << "only the listed variants";
      EXPECT_EQ(piece.color, (engine::Color{0.6f, 1.2f, 0.5f, 1.0f}));
    }
    EXPECT_TRUE(engine::ApproximatelyEqual(piece.transform().position(), pieces[i].position, 1e-3f));
  }
  // Loading builds no meshes: only the game's level dressing does, so headless races never pay for
  // them. The pieces load switched off, out of the engine's per-frame lists: they have nothing to run.
  EXPECT_TRUE(root->GetComponentsInChildren<engine::MeshFilter>().empty());
  for (const game::SceneryPiece* piece : loaded) EXPECT_FALSE(piece->enabled());
  const game::SceneryGround* ground = root->GetComponent<game::SceneryGround>();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->color, description.groundColor);
  EXPECT_FALSE(ground->enabled());
  // Catches trouble that loading merely logs while still returning objects.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

}  // namespace
