// Menu mode follows the race's end and the pit stop with its delays; billboards show the level's
// advert picture or, with the remote switch off, their fixed picture.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/resources/template.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/progression/ingame_ads/ingame_ad_texture_handler.h"
#include "game/progression/ingame_ads/ingame_ads_components.h"
#include "game/progression/ingame_ads/ingame_ads_controller.h"
#include "sdk/ingame_ads/ingame_ads_sdk.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::InGameAdsController;
using game::InGameAdTextureHandler;
using sdk::ingame_ads::AdAnimatedTexture;
using sdk::ingame_ads::AdStatsOverlay;
using sdk::ingame_ads::InGameAdsSdk;

class InGameAdsTest : public test::EngineTest {
 protected:
  InGameAdsTest() {
    framework::StaticInstances::ResetForTests();
    engine::RegisterRenderComponents();
    game::RegisterInGameAdsComponents();
    InGameAdsSdk::SetMenuMode(false);
    InGameAdsController::showInGameAdsStats = false;
  }
  ~InGameAdsTest() override {
    engine.Shutdown();
    InGameAdsController::showInGameAdsStats = false;
    framework::StaticInstances::ResetForTests();
  }

  // A billboard as a level template carries it: the advert and the fixed picture side by side.
  engine::GameObject* Billboard() {
    const auto level = engine::Template::Parse(R"({"template":{"name":"Level_02","children":[
      {"name":"Billboard","components":[
        {"type":"MeshRenderer","id":"ad"},
        {"type":"AdAnimatedTexture","id":"tex","fields":{"targetRenderer":"ad","advertColor":{"r":0,"g":0,"b":1,"a":1}}},
        {"type":"AdStatsOverlay","id":"stats"},
        {"type":"InGameAdTextureHandler","fields":{"animTexture":"tex","animTextureStats":"stats","adMeshRend":"ad",
          "fallbackMeshRend":"fallback"}}],
       "children":[{"name":"Fixed","components":[{"type":"MeshRenderer","id":"fallback"}]}]}]}})",
                                               "Test/Level_02");
    EXPECT_NE(level, nullptr);
    return &level->Instantiate()->transform().GetChild(0)->gameObject();
  }

  test::AssetFolder assets;
};

TEST_F(InGameAdsTest, MenuModeFollowsTheFinishAndThePitStopWithTheirDelays) {
  engine::GameObject::Create("InGameAds")->AddComponent<InGameAdsController>();
  game::EventManager& events = game::The::EventManager();
  events.LevelCompleted.Invoke(true);
  Frames(13, 0.25f);  // 3.25 s
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  Frames(2, 0.25f);  // 3.75 s
  EXPECT_TRUE(InGameAdsSdk::IsMenuMode());
  events.LevelLoaded.Invoke();
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());

  events.PitStopFinished.Invoke();
  Frame(0.25f);
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  Frames(2, 0.25f);
  EXPECT_TRUE(InGameAdsSdk::IsMenuMode());
  events.PitStopStarted.Invoke();
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());

  // A pending menu mode stays pending through a usual mode.
  events.LevelCompleted.Invoke(false);
  Frames(4, 0.25f);
  events.LevelLoaded.Invoke();
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  Frames(12, 0.25f);
  EXPECT_TRUE(InGameAdsSdk::IsMenuMode());
}

TEST_F(InGameAdsTest, DestroyedControllerNoLongerListens) {
  engine::GameObject* ads = engine::GameObject::Create("InGameAds");
  ads->AddComponent<InGameAdsController>();
  engine::Destroy(ads);
  Frame();
  game::The::EventManager().LevelCompleted.Invoke(true);
  Frames(20, 0.25f);
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  EXPECT_EQ(game::The::EventManager().LevelCompleted.subscriberCount(), 0u);
}

TEST_F(InGameAdsTest, BillboardShowsTheLevelsAdvertPicture) {
  engine::GameObject* billboard = Billboard();
  auto* handler = billboard->GetComponent<InGameAdTextureHandler>();
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(handler->adMeshRend && handler->fallbackMeshRend && handler->animTexture && handler->animTextureStats);
  Frames(3);
  EXPECT_TRUE(handler->adMeshRend->enabled());
  EXPECT_TRUE(handler->enabled());
  EXPECT_FALSE(handler->animTextureStats->enabled());
  const auto texture = handler->adMeshRend->sharedMaterial()->mainTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture, handler->animTexture->AdvertTexture());
  EXPECT_EQ(handler->animTexture->AdvertTexture()->GetPixel(0, 0), engine::Color32::From(engine::Color(0, 0, 1, 1)));
}

TEST_F(InGameAdsTest, SwitchedOffBillboardsShowTheirFixedPictureFromTheStart) {
  game::The::GlobalGameParameters().EnableInGameAds = false;
  engine::GameObject* billboard = Billboard();
  auto* handler = billboard->GetComponent<InGameAdTextureHandler>();
  EXPECT_FALSE(handler->adMeshRend->enabled());
  EXPECT_TRUE(handler->fallbackMeshRend->enabled());
  EXPECT_FALSE(handler->animTexture->DrivesRenderer());
  EXPECT_TRUE(handler->enabled());
  Frame();
  EXPECT_FALSE(handler->enabled());  // stops checking on its first frame
  game::The::GlobalGameParameters().EnableInGameAds = true;
  Frames(3);
  EXPECT_FALSE(handler->adMeshRend->enabled());
}

TEST_F(InGameAdsTest, SwitchTurnedOffDuringTheRaceMovesToTheFixedPicture) {
  auto* handler = Billboard()->GetComponent<InGameAdTextureHandler>();
  Frame();
  game::The::GlobalGameParameters().EnableInGameAds = false;
  Frame();
  EXPECT_FALSE(handler->adMeshRend->enabled());
  EXPECT_TRUE(handler->fallbackMeshRend->enabled());
  EXPECT_FALSE(handler->enabled());
}

TEST_F(InGameAdsTest, StatisticsOverlayFollowsTheDeveloperMenuWhileABillboardListens) {
  InGameAdsController::SetShowStats(true);  // no billboard: nothing changes
  EXPECT_FALSE(InGameAdsController::showInGameAdsStats);
  EXPECT_FALSE(InGameAdsController::ShowStats());

  auto* handler = Billboard()->GetComponent<InGameAdTextureHandler>();
  InGameAdsController::SetShowStats(true);
  EXPECT_TRUE(InGameAdsController::ShowStats());
  EXPECT_TRUE(handler->animTextureStats->enabled());
  handler->SetEnabled(false);
  InGameAdsController::SetShowStats(false);  // no listener again
  EXPECT_TRUE(InGameAdsController::showInGameAdsStats);
  auto* later = Billboard()->GetComponent<InGameAdTextureHandler>();
  EXPECT_TRUE(later->animTextureStats->enabled());  // reads the stored flag
  InGameAdsController::SetShowStats(false);
  EXPECT_FALSE(later->animTextureStats->enabled());
  game::The::GlobalGameParameters().EnableInGameAds = false;
  InGameAdsController::showInGameAdsStats = true;
  EXPECT_FALSE(InGameAdsController::ShowStats());
}

}  // namespace
