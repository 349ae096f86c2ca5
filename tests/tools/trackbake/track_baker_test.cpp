/*
 * Drives BakeTrack with small hand-made tracks and checks what comes back: the slices along the
 * road, the problems that refuse a description, and the JSON that WriteLevelTemplate builds from
 * an accepted bake. Inputs are lists of segments giving length, turn in degrees and climb, with
 * the fields left out taking their defaults. Refusals are recognised by fragments of their
 * wording, so rewording a problem in the baker breaks these tests.
 */
#include "tools/trackbake/track_baker.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/serialize/record.h"

namespace {

using trackbake::BakeTrack;
using trackbake::TrackDescription;

TrackDescription Description(std::vector<trackbake::TrackSegment> segments, bool looped = false) {
  TrackDescription description;
  description.name = "Test";
  description.looped = looped;
  description.segments = std::move(segments);
  return description;
}

// A figure of eight: the second lobe crosses the first section at the start.
TrackDescription FigureOfEight(float climb) {
  // An arc of 942.4778 m over 270 degrees (4.712389 rad) has a radius of 200 m, the same as the
  // straights. The first lobe and the straight after it therefore lead back over the start,
  // `climb` metres higher, and the opposite lobe brings the road down again so that the loop also
  // closes in height.
  return Description({{200.0f, 0.0f, 0.0f},
                      {942.4778f, 270.0f, climb},
                      {200.0f, 0.0f, 0.0f},
                      {200.0f, 0.0f, 0.0f},
                      {942.4778f, -270.0f, -climb},
                      {200.0f, 0.0f, 0.0f}},
                     true);
}

// A result without problems gives false, so a track that is wrongly accepted fails the EXPECT_TRUE
// around this call.
bool Mentions(const trackbake::BakeResult& result, std::string_view fragment) {
  for (const std::string& problem : result.problems)
    if (problem.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(TrackBakerTest, SlicesHaveSevenAscendingPointsAndRisingDistances) {
  for (bool looped : {false, true}) {
    // The loop turns 2 x 180 = 360 degrees and closes; the open track adds a 12 m climb, so
    // spacing is checked on a slope too.
    const TrackDescription description = looped ? Description({{300.0f}, {400.0f, 180.0f}, {300.0f}, {400.0f, 180.0f}}, true)
                                                : Description({{300.0f}, {200.0f, 60.0f, 12.0f}, {300.0f}});
    const trackbake::BakeResult baked = BakeTrack(description);
    ASSERT_TRUE(baked.ok()) << baked.problems.front();
    ASSERT_GT(baked.slices.size(), 100u);
    EXPECT_EQ(baked.slices.front().distanceFromStart, 0.0f);
    for (size_t i = 0; i < baked.slices.size(); ++i) {
      const game::RoadSlice& slice = baked.slices[i];
      ASSERT_EQ(slice.points.size(), 7u);
      EXPECT_EQ(slice.points[3].lateralOffset, 0.0f);
      // Compared exactly: the middle one of the seven points must hold the very position of the
      // centre point, not one close to it.
      EXPECT_EQ(slice.points[3].position, slice.centerPoint.position);
      for (size_t p = 1; p < 7; ++p) EXPECT_LT(slice.points[p - 1].lateralOffset, slice.points[p].lateralOffset);
      if (i > 0) {
        const float step = slice.distanceFromStart - baked.slices[i - 1].distanceFromStart;
        // The lower bound also catches a short leftover step at the end of a track, the upper one
        // a skipped slice.
        EXPECT_GT(step, 2.0f);
        EXPECT_LT(step, 6.0f);
      }
    }
    if (looped) {
      // A closed track lists its joint twice: the last slice returns to the first one's place and
      // heading, while its distance keeps rising.
      EXPECT_TRUE(engine::ApproximatelyEqual(baked.slices.back().centerPoint.position,
                                             baked.slices.front().centerPoint.position, 1e-4f));
      EXPECT_TRUE(engine::ApproximatelyEqual(baked.slices.back().forward, baked.slices.front().forward, 1e-4f));
    }
  }
}

TEST(TrackBakerTest, SectionsCrossOnlyOnABridge) {
  const trackbake::BakeResult flat = BakeTrack(FigureOfEight(0.0f));
  // The message also has to work when the bake was accepted, where there may be no front problem
  // to print.
  EXPECT_TRUE(Mentions(flat, "separate sections need more than")) << (flat.ok() ? "accepted" : flat.problems.front());
  // The climb is the height between the two roads at the crossing: 9 m must still be refused, 16 m
  // is enough for a bridge.
  const trackbake::BakeResult low = BakeTrack(FigureOfEight(9.0f));
  EXPECT_FALSE(low.ok());
  const trackbake::BakeResult bridge = BakeTrack(FigureOfEight(16.0f));
  EXPECT_TRUE(bridge.ok()) << bridge.problems.front();
}

TEST(TrackBakerTest, ParallelSectionsTooCloseSideways) {
  // A hairpin so tight that its two legs run 8 m apart, centre to centre.
  const trackbake::BakeResult tight = BakeTrack(Description({{200.0f}, {12.566f, 180.0f}, {200.0f}}));
  EXPECT_TRUE(Mentions(tight, "sideways")) << (tight.ok() ? "accepted" : tight.problems.front());
  // 100 m over 180 degrees is a radius of 31.8 m, which puts the legs about 64 m apart.
  const trackbake::BakeResult wide = BakeTrack(Description({{200.0f}, {100.0f, 180.0f}, {200.0f}}));
  EXPECT_TRUE(wide.ok()) << wide.problems.front();
}

TEST(TrackBakerTest, RefusesUnusableDescriptions) {
  TrackDescription narrow = Description({{300.0f}});
  // The road narrows from 12 m to 6 m at 150 m along, below the 7.5 m limit, although it starts
  // wide enough.
  narrow.widths = {{0.0f, 12.0f}, {150.0f, 6.0f}};
  EXPECT_TRUE(Mentions(BakeTrack(narrow), "cars need at least 7.5 m"));

  // The turns add up to 180 + 170 = 350 degrees, so the end cannot meet the start.
  EXPECT_TRUE(Mentions(BakeTrack(Description({{300.0f}, {400.0f, 180.0f}, {300.0f}, {400.0f, 170.0f}}, true)),
                       "the loop does not close"));

  TrackDescription badName = Description({{300.0f}});
  badName.name = "../Escape";
  EXPECT_TRUE(Mentions(BakeTrack(badName), "letters, digits and underscores"));

  EXPECT_TRUE(Mentions(BakeTrack(Description({{-5.0f}})), "positive length"));
  TrackDescription badModifier = Description({{300.0f}});
  // The range runs backwards, from 0.5 to 0.2; both ends lie within 0 to 1, so only their order is
  // wrong.
  badModifier.modifiers.push_back({"ShadowArea", 0.5f, 0.2f});
  EXPECT_TRUE(Mentions(BakeTrack(badModifier), "0 <= from <= to <= 1"));
  TrackDescription badGround = Description({{300.0f}});
  badGround.groundColor = {0.5f, 1.5f, 0.5f, 1.0f};
  EXPECT_TRUE(Mentions(BakeTrack(badGround), "groundColor needs r, g and b from 0 to 1"));
}

TEST(TrackBakerTest, TemplateCarriesTheLevelRootRoadWallsAndPlacements) {
  TrackDescription description = Description({{200.0f}, {200.0f, 90.0f}, {200.0f}});
  description.modifiers.push_back({"ShadowArea", 0.1f, 0.2f});
  trackbake::TrackPlacement cone;
  cone.name = "Cone";
  cone.at = 100.0f;
  cone.lateral = 2.0f;
  // Two points beyond the cone's own place at 100 m; the placed node is expected to have one child
  // for each.
  cone.points = {{110.0f, 0.0f}, {120.0f, 1.0f}};
  description.placements.push_back(cone);
  description.groundColor = {0.8f, 0.7f, 0.5f, 1.0f};
  trackbake::BakeResult baked = BakeTrack(description);
  ASSERT_TRUE(baked.ok());
  const engine::Json level = trackbake::WriteLevelTemplate(description, baked.slices);
  const engine::Json& root = level.at("template");
  EXPECT_EQ(root.at("name"), "Test");
  EXPECT_EQ(root.at("components").at(0).at("type"), "LevelPrefabConfig");
  EXPECT_EQ(root.at("components").at(0).at("fields").at("roadSlices").size(), baked.slices.size());
  // The config refers to the modifier by id, and the same id must turn up on the modifier's own
  // component further down.
  EXPECT_EQ(root.at("components").at(0).at("fields").at("raceTrackAreaModifiers").at(0), "modifier_0");
  // The race camera's draw distances: every one of the 32 layers set, none 0.
  const engine::Json& culling = root.at("components").at(1);
  EXPECT_EQ(culling.at("type"), "PerLayerCullingConfig");
  const engine::Json& layers = culling.at("fields").at("LayerCullInfoArray");
  ASSERT_EQ(layers.size(), 32u);
  for (size_t i = 0; i < layers.size(); ++i) EXPECT_GT(layers.at(i).at("CullDistance").get<float>(), 0.0f) << "layer " << i;
  // The children are read by position, so their order is part of what is tested: road, walls, the
  // modifier, placements, scenery.
  const engine::Json& children = root.at("children");
  EXPECT_EQ(children.at(0).at("layer"), "Road");
  const engine::Json& walls = children.at(1).at("children");
  // Two walls for every two gaps between slices, with an odd gap rounded up: 12 slices leave 11
  // gaps, (11 + 1) / 2 = 6, so 12 walls.
  EXPECT_EQ(walls.size(), 2 * ((baked.slices.size() - 1 + 1) / 2));
  EXPECT_EQ(walls.at(0).at("tag"), "Wall");
  EXPECT_EQ(walls.at(0).at("layer"), "ObstacleTrigger");
  EXPECT_EQ(children.at(2).at("components").at(0).at("id"), "modifier_0");
  const engine::Json& placed = children.at(3).at("children").at(0);
  EXPECT_EQ(placed.at("layer"), "Default");
  EXPECT_EQ(placed.at("children").size(), 2u);
  // The cone stands on the first 200 m straight, where the lateral offset is simply x and the
  // distance along the track is z.
  EXPECT_NEAR(placed.at("position").at("x").get<float>(), 2.0f, 1e-3f);
  EXPECT_NEAR(placed.at("position").at("z").get<float>(), 100.0f, 1e-3f);
  // The ground's colour rides on "Scenery" as plain data, switched off like the pieces.
  const engine::Json& scenery = children.at(4);
  EXPECT_EQ(scenery.at("name"), "Scenery");
  const engine::Json& ground = scenery.at("components").at(0);
  EXPECT_EQ(ground.at("type"), "SceneryGround");
  EXPECT_EQ(ground.at("enabled"), false);
  EXPECT_NEAR(ground.at("fields").at("color").at("g").get<float>(), 0.7f, 1e-6f);
}

}  // namespace
