// The baked levels' billboards: at least three levels carry two to four, each loads with its
// advert components wired and showing the SDK's picture, stands beyond the road's edge facing the
// cars that come, and gets its board from the level dressing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resource_store.h"
#include "game/flow/level_look/billboard_dressing.h"
#include "game/flow/race_components.h"
#include "game/progression/ingame_ads/ingame_ad_texture_handler.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"
#include "sdk/ingame_ads/advert_pictures.h"
#include "tests/framework/framework_test.h"

namespace {

using game::InGameAdTextureHandler;
using game::LevelPrefabConfig;

// The race components are registered first because the level prefabs are built from component
// names. The store here is used just to find the levels, so a newly baked level joins the test
// without being named in it.
class BillboardLevelsTest : public test::FrameworkTest {
 protected:
  void SetUp() override {
    game::RegisterRaceComponents();
    store = std::make_unique<engine::ResourceStore>();
  }
  // The engine goes down while the store still exists; the store is released after it.
  void TearDown() override {
    test::EngineTest::TearDown();
    store.reset();
  }
  std::unique_ptr<engine::ResourceStore> store;
};

TEST_F(BillboardLevelsTest, LevelsCarryWiredBillboardsBesideTheRoadFacingTheCars) {
  int levelsWithBillboards = 0;
  for (const std::string& path : store->ListFolder("LevelPrefabs/", ".json")) {
    // The listed path begins with the folder, and the setup call takes the name without it.
    const std::string name = path.substr(LevelPrefabConfig::kLevelPrefabsFolder.size());
    SCOPED_TRACE(name);
    ASSERT_TRUE(LevelPrefabConfig::PerformInitialSetup(name));
    // One frame lets the level's components run before their state is read.
    Frame();
    LevelPrefabConfig* level = LevelPrefabConfig::Current();
    ASSERT_NE(level, nullptr);
    const std::vector<InGameAdTextureHandler*> billboards =
        level->gameObject().GetComponentsInChildren<InGameAdTextureHandler>(true);
    // A level without billboards is accepted and simply not counted. With one or with five, it
    // fails.
    if (!billboards.empty()) {
      ++levelsWithBillboards;
      EXPECT_GE(billboards.size(), 2u);
      EXPECT_LE(billboards.size(), 4u);
    }
    // The dressing has to run before the mesh checks below, which compare each filter's mesh with
    // the one shared board mesh by pointer.
    game::DressBillboards(level->gameObject());
    const game::RoadSlicesMap& map = *level->GetRoadSlicesMap();
    for (InGameAdTextureHandler* billboard : billboards) {
      SCOPED_TRACE(billboard->gameObject().name());
      // An unwired reference ends the whole test here, since the lines below dereference all four.
      ASSERT_TRUE(billboard->animTexture && billboard->animTextureStats && billboard->adMeshRend &&
                  billboard->fallbackMeshRend);
      EXPECT_TRUE(billboard->enabled());
      EXPECT_TRUE(billboard->adMeshRend->enabled());
      EXPECT_FALSE(billboard->fallbackMeshRend->enabled());
      const auto picture = sdk::ingame_ads::AdvertPicture(billboard->animTexture->advert);
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(billboard->adMeshRend->sharedMaterial()->mainTexture(), picture);
      for (engine::Renderer* board : {billboard->adMeshRend.get(), billboard->fallbackMeshRend.get()}) {
        const auto* filter = board->gameObject().GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->sharedMesh(), game::BillboardBoardMesh());
      }

      const engine::Transform& place = billboard->transform();
      // The nearest slice: a projection only accepts points on or just beside the road.
      const game::RoadSliceNative* nearest = nullptr;
      // Squared distances are enough to compare, so no root is taken. On a tie the earlier slice
      // stays.
      for (const game::RoadSliceNative& s : map.RoadSlicesNative())
        if (nearest == nullptr || (s.CenterPointPosition() - place.position()).SqrMagnitude() <
                                      (nearest->CenterPointPosition() - place.position()).SqrMagnitude())
          nearest = &s;
      ASSERT_NE(nearest, nullptr);
      const game::RoadSliceNative& slice = *nearest;
      const engine::Vector3 off = place.position() - slice.CenterPointPosition();
      // The offset is signed along the slice's right, so its absolute value accepts either side of
      // the road. With a width of 10 the billboard must stand more than 5 + 3 = 8 from the centre
      // line.
      const float lateral = engine::Vector3::Dot(off, slice.Right());
      EXPECT_GT(engine::Mathf::Abs(lateral), slice.width * 0.5f + 3.0f) << "beyond the edge and its wall";
      // For unit vectors the dot product is -1 when the two directions are exactly opposed, and
      // -0.5 at 120 degrees, so a billboard may be turned up to 60 degrees away from head-on.
      EXPECT_LT(engine::Vector3::Dot(place.forward(), slice.Forward()), -0.5f) << "facing the cars that come";
    }
    // The level is destroyed and a frame is run before the next one is set up, so two levels don't
    // overlap.
    engine::Destroy(&level->gameObject());
    Frame();
  }
  // This count also catches an empty folder listing, with which the loop would pass without
  // checking anything.
  EXPECT_GE(levelsWithBillboards, 3);
}

}  // namespace
