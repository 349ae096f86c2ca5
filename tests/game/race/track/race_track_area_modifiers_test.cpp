/*
 * Checks how area modifiers laid on a stretch of track are picked and how shadow areas become a
 * one-pixel-high colour strip. Modifiers are made as components on fresh game objects and given a
 * normalized range, where 0 is the start of the track and 1 its end. They then go either to the
 * selection helper with a position and a type, or with a slices map to the shadow baking, whose
 * pixels are compared one by one.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/race/track/race_track_area_modifier.h"
#include "game/race/track/race_track_area_modifiers_applying_utility.h"
#include "game/race/track/race_track_shadow_map_baking_utility.h"
#include "game/race/track/road_slices_map.h"
#include "hand_made_tracks.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Color32;
using engine::Ref;
using game::ERaceTrackAreaModifierType;
using game::RaceTrackAreaModifierBase;
namespace Shadow = game::RaceTrackShadowMapBakingUtility;

class RaceTrackAreaModifiersTest : public test::EngineTest {
 protected:
  template <class T>
  T* Add(float min, float max) {
    T* modifier = engine::GameObject::Create("Modifier")->AddComponent<T>();
    modifier->areaNormalizedRange = {min, max};
    return modifier;
  }
};

TEST_F(RaceTrackAreaModifiersTest, SelectionRunsFromHighestPriorityAndKeepsArrayOrderOnTies) {
  auto* lateralA = Add<game::RaceTrackRespawnAreaLateralOffsetModifier>(0.1f, 0.5f);
  auto* block = Add<game::RaceTrackBlockRespawnAreaModifier>(0.2f, 0.3f);
  auto* shadow = Add<game::ShadowArea>(0.0f, 1.0f);
  // A range of zero length still covers its own position, so this one is found at 0.25 and nowhere
  // else.
  auto* lateralB = Add<game::RaceTrackRespawnAreaLateralOffsetModifier>(0.25f, 0.25f);
  auto* elsewhere = Add<game::RaceTrackBlockRespawnAreaModifier>(0.6f, 0.7f);
  const std::vector<Ref<RaceTrackAreaModifierBase>> all = {lateralA, block, shadow, lateralB, elsewhere};

  using game::RaceTrackAreaModifiersApplyingUtility::GetRaceTrackAreaModifiers;
  // At 0.25 three respawn modifiers match. The block one has priority 100 and leads although it
  // stands second in the array; the two lateral ones tie at 0 and keep their array order.
  EXPECT_EQ(GetRaceTrackAreaModifiers(all, 0.25, ERaceTrackAreaModifierType::Respawn),
            (std::vector<RaceTrackAreaModifierBase*>{block, lateralA, lateralB}));
  EXPECT_EQ(GetRaceTrackAreaModifiers(all, 0.25, ERaceTrackAreaModifierType::Shadow),
            (std::vector<RaceTrackAreaModifierBase*>{shadow}));
  // Both ends of a range are inside it.
  EXPECT_EQ(GetRaceTrackAreaModifiers(all, 0.3, ERaceTrackAreaModifierType::Respawn),
            (std::vector<RaceTrackAreaModifierBase*>{block, lateralA}));
  // 0.55 falls in the gap between 0.5 and 0.6. The shadow area covers it but is of the other type,
  // so the result is empty.
  EXPECT_TRUE(GetRaceTrackAreaModifiers(all, 0.55, ERaceTrackAreaModifierType::Respawn).empty());
  EXPECT_EQ(block->Priority(), 100);
  EXPECT_EQ(lateralA->Priority(), 0);
}

TEST_F(RaceTrackAreaModifiersTest, ShadowColourFollowsTheFallOffCurve) {
  auto* area = Add<game::ShadowArea>(0.2f, 0.4f);
  area->m_Parameters.starColor = {0.0f, 0.0f, 0.0f, 1.0f};
  area->m_Parameters.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  // Outside the range the colour is held at the nearer end: 0.1 gives the start colour and 0.9 the
  // end colour. Halfway, at 0.3, red is 0.5.
  EXPECT_EQ(area->SampleShadowColor(0.1f), area->m_Parameters.starColor);
  EXPECT_NEAR(area->SampleShadowColor(0.3f).r, 0.5f, 1e-5f);
  EXPECT_EQ(area->SampleShadowColor(0.9f), area->m_Parameters.endColor);
  auto* point = Add<game::ShadowArea>(0.5f, 0.5f);  // an area of no length
  // With no length there is no fraction to divide out, and the end colour is the answer.
  EXPECT_EQ(point->SampleShadowColor(0.5f), point->m_Parameters.endColor);
}

TEST_F(RaceTrackAreaModifiersTest, StripOfAThousandMetreTrack) {
  // 201 slices 5 m apart span 1000 m. At two pixels per metre that makes 2000 pixels, below the
  // cap of 4096, so nothing is resampled.
  std::vector<game::RoadSlice> slices = test::StraightTrack(201, 5.0f);
  game::RoadSlicesMap map(slices, {}, false, false);
  auto* area = Add<game::ShadowArea>(0.1f, 0.2f);
  area->m_Parameters.starColor = engine::Color::black;
  area->m_Parameters.endColor = engine::Color::black;
  const auto strip = Shadow::CalculateShadowMap(&map, {area}, 4096);
  ASSERT_EQ(strip->width, 2000);
  ASSERT_EQ(strip->height, 1);
  for (int i = 0; i < 2000; ++i) {
    // The range 0.1 to 0.2 maps to pixels 200 to 400, and both border pixels keep the outside
    // colour.
    const bool inside = i >= 201 && i <= 399;
    EXPECT_EQ(strip->GetPixel(i, 0), (inside ? Color32{0, 0, 0, 255} : Shadow::kOutsideColor)) << i;
  }
}

TEST_F(RaceTrackAreaModifiersTest, LongTrackStripIsResampledToTheMaximumWidth) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(801, 5.0f);  // 4000 m: 8000 pixels uncapped
  game::RoadSlicesMap map(slices, {}, false, false);
  auto* first = Add<game::ShadowArea>(0.25f, 0.5f);
  auto* second = Add<game::ShadowArea>(0.75f, 0.875f);
  for (game::ShadowArea* area : {first, second}) area->m_Parameters.starColor = area->m_Parameters.endColor = engine::Color::red;
  const auto strip = Shadow::CalculateShadowMap(&map, {first, second}, 1024);
  ASSERT_EQ(strip->width, 1024);
  // u = d / L: pixel i stands for i / 1024 of the track; each area starts colouring one pixel
  // after the one it is found at.
  const Color32 red{255, 0, 0, 255};
  for (int i = 0; i < 1024; ++i) {
    // 0.25 and 0.5 of 1024 are pixels 256 and 512, 0.75 and 0.875 are 768 and 896. The comparisons
    // are strict because the border pixels stay uncoloured.
    const bool inside = (i > 256 && i < 512) || (i > 768 && i < 896);
    EXPECT_EQ(strip->GetPixel(i, 0), inside ? red : Shadow::kOutsideColor) << i;
  }
}

TEST_F(RaceTrackAreaModifiersTest, NoAreasOrNoTrackGiveTheOpaqueWhiteStrip) {
  std::vector<game::RoadSlice> slices = test::StraightTrack(11, 10.0f);
  game::RoadSlicesMap map(slices, {}, false, false);
  auto* area = Add<game::ShadowArea>(0.1f, 0.2f);
  // The first call has a track without areas, the second an area without a track; a null map must
  // be accepted.
  for (const auto& strip : {Shadow::CalculateShadowMap(&map, {}, 2048), Shadow::CalculateShadowMap(nullptr, {area}, 2048)}) {
    ASSERT_EQ(strip->width, 1);
    ASSERT_EQ(strip->height, 1);
    EXPECT_EQ(strip->GetPixel(0, 0), (Color32{255, 255, 255, 255}));
  }
}

}  // namespace
