// Menu mode follows the race's end and the pit stop with its delays; billboards show the level's
// advert picture or, with the remote switch off, their fixed picture.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_components.h"
#include "engine/resources/template.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "game/progression/ingame_ads/billboard_fixed_picture.h"
#include "game/progression/ingame_ads/ingame_ad_texture_handler.h"
#include "game/progression/ingame_ads/ingame_ads_components.h"
#include "game/progression/ingame_ads/ingame_ads_controller.h"
#include "sdk/ingame_ads/advert_pictures.h"
#include "sdk/ingame_ads/ingame_ads_sdk.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::InGameAdsController;
using game::InGameAdTextureHandler;
using sdk::ingame_ads::AdAnimatedTexture;
using sdk::ingame_ads::AdStatsOverlay;
using sdk::ingame_ads::InGameAdsSdk;

// Menu mode and the statistics flag are static and outlive a test, so the fixture puts them into a
// known state before each one.
class InGameAdsTest : public test::EngineTest {
 protected:
  InGameAdsTest() {
    // The old instances go first, so that the controller and the billboards of this test meet a
    // fresh event manager and fresh parameters.
    framework::StaticInstances::ResetForTests();
    engine::RegisterRenderComponents();
    game::RegisterInGameAdsComponents();
    InGameAdsSdk::SetMenuMode(false);
    InGameAdsController::showInGameAdsStats = false;
  }
  ~InGameAdsTest() override {
    // The engine shuts down before the static instances are reset, so whatever its objects do on
    // their way out still meets the instances they were using.
    engine.Shutdown();
    InGameAdsController::showInGameAdsStats = false;
    framework::StaticInstances::ResetForTests();
  }

  // A billboard as a level template carries it: the advert and the fixed picture side by side.
  engine::GameObject* Billboard(const std::string& advert = "Tyres") {
    // The ids tie the parts together: "ad" is both the renderer the advert draws on and the
    // handler's advert renderer, and "fallback" is declared later, on the child. The advert name
    // is pasted into the JSON unescaped, so it must not hold quotes or backslashes.
    const auto level = engine::Template::Parse(R"({"template":{"name":"Level_02","children":[
      {"name":"Billboard","components":[
        {"type":"MeshRenderer","id":"ad"},
        {"type":"AdAnimatedTexture","id":"tex","fields":{"targetRenderer":"ad","advert":")" + advert + R"("}},
        {"type":"AdStatsOverlay","id":"stats"},
        {"type":"InGameAdTextureHandler","fields":{"animTexture":"tex","animTextureStats":"stats","adMeshRend":"ad",
          "fallbackMeshRend":"fallback"}}],
       "children":[{"name":"Fixed","components":[{"type":"MeshRenderer","id":"fallback"}]}]}]}})",
                                               "Test/Level_02");
    // ASSERT_NE can't be used here: it returns without a value, and this function returns a
    // pointer.
    EXPECT_NE(level, nullptr);
    // The template's root is the level, so the billboard is its first child. Each call builds
    // another level with its own billboard.
    return &level->Instantiate()->transform().GetChild(0)->gameObject();
  }

  test::AssetFolder assets;
};

TEST_F(InGameAdsTest, MenuModeFollowsTheFinishAndThePitStopWithTheirDelays) {
  // Nothing reacts to the events until the controller exists, so it is created before the first
  // one is sent.
  engine::GameObject::Create("InGameAds")->AddComponent<InGameAdsController>();
  game::EventManager& events = game::The::EventManager();
  events.LevelCompleted.Invoke(true);
  // The delay is bracketed, not pinned: menu mode is still off after 13 * 0.25 = 3.25 s and must
  // be on by 3.75 s.
  Frames(13, 0.25f);  // 3.25 s
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  Frames(2, 0.25f);  // 3.75 s
  EXPECT_TRUE(InGameAdsSdk::IsMenuMode());
  // The way back has no delay: the usual mode is there right after the event, with no frame
  // between.
  events.LevelLoaded.Invoke();
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());

  events.PitStopFinished.Invoke();
  // The pit stop's delay is shorter: still off after 0.25 s, on by 0.75 s.
  Frame(0.25f);
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  Frames(2, 0.25f);
  EXPECT_TRUE(InGameAdsSdk::IsMenuMode());
  events.PitStopStarted.Invoke();
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());

  // A pending menu mode stays pending through a usual mode.
  events.LevelCompleted.Invoke(false);
  // One second of the delay passes before the level loads. Completing with false starts the same
  // wait as completing with true.
  Frames(4, 0.25f);
  events.LevelLoaded.Invoke();
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  // Three more seconds make 4 s since the finish, past the 3.75 s seen above, so the earlier
  // request takes hold although a usual mode came in between.
  Frames(12, 0.25f);
  EXPECT_TRUE(InGameAdsSdk::IsMenuMode());
}

TEST_F(InGameAdsTest, DestroyedControllerNoLongerListens) {
  engine::GameObject* ads = engine::GameObject::Create("InGameAds");
  ads->AddComponent<InGameAdsController>();
  engine::Destroy(ads);
  // The destruction is given a frame to take effect before the event is sent.
  Frame();
  game::The::EventManager().LevelCompleted.Invoke(true);
  // 20 * 0.25 = 5 s is well past the finish delay, so a controller that still listened would have
  // switched by now.
  Frames(20, 0.25f);
  EXPECT_FALSE(InGameAdsSdk::IsMenuMode());
  // The count shows that the subscription itself is gone, not merely that its handler did nothing.
  EXPECT_EQ(game::The::EventManager().LevelCompleted.subscriberCount(), 0u);
}

TEST_F(InGameAdsTest, BillboardShowsTheLevelsAdvertPicture) {
  engine::GameObject* billboard = Billboard();
  auto* handler = billboard->GetComponent<InGameAdTextureHandler>();
  ASSERT_NE(handler, nullptr);
  // This proves that the ids in the template were resolved, the child's renderer included.
  ASSERT_TRUE(handler->adMeshRend && handler->fallbackMeshRend && handler->animTexture && handler->animTextureStats);
  Frames(3);
  EXPECT_TRUE(handler->adMeshRend->enabled());
  EXPECT_TRUE(handler->enabled());
  // The overlay stays off because the fixture cleared the statistics flag.
  EXPECT_FALSE(handler->animTextureStats->enabled());
  const auto texture = handler->adMeshRend->sharedMaterial()->mainTexture();
  ASSERT_NE(texture, nullptr);
  // The material, the advert component and the lookup by name must all give the same texture
  // object, not just equal pictures.
  EXPECT_EQ(texture, handler->animTexture->AdvertTexture());
  EXPECT_EQ(texture, sdk::ingame_ads::AdvertPicture("Tyres"));
  const engine::Texture2D& picture = *handler->animTexture->AdvertTexture();
  EXPECT_FALSE(handler->fallbackMeshRend->enabled());
  // The tyre advert: deep blue round a black tyre, a white rim.
  const engine::Color32 background = picture.GetPixel(120, 10);
  EXPECT_GT(background.b, 150);
  EXPECT_LT(background.r, 60);
  // x = 32 - 17 = 15 lies 17 pixels to the left of (32, 32), out on the black of the tyre and
  // clear of the white rim. The three channels together must stay under 100.
  const engine::Color32 tyre = picture.GetPixel(32 - 17, 32);
  EXPECT_LT(tyre.r + tyre.g + tyre.b, 100);
  // In a picture of 128 by 64 these are opposite corners, so the background has to reach both.
  EXPECT_EQ(picture.GetPixel(0, 0), picture.GetPixel(127, 63));
}

TEST_F(InGameAdsTest, AdvertPicturesDifferAndAreSharedAndAnUnknownNameHasNone) {
  std::vector<engine::Color32> middles;
  for (std::string_view name : sdk::ingame_ads::kAdvertPictureNames) {
    const auto picture = sdk::ingame_ads::AdvertPicture(name);
    ASSERT_NE(picture, nullptr) << name;
    // Asking twice must give the same object, so billboards with the same advert share one
    // texture.
    EXPECT_EQ(picture, sdk::ingame_ads::AdvertPicture(name)) << "drawn once";
    EXPECT_EQ(picture->width, 2 * picture->height);
    // One sample stands for the whole picture. A new advert whose colour at (100, 50) equals
    // another's fails below, even if the rest of the two pictures differs.
    middles.push_back(picture->GetPixel(100, 50));
  }
  // The inner loop starts after i, so each pair is compared once and no picture with itself.
  for (size_t i = 0; i < middles.size(); ++i)
    for (size_t j = i + 1; j < middles.size(); ++j) EXPECT_NE(middles[i], middles[j]) << i << " " << j;
  EXPECT_EQ(sdk::ingame_ads::AdvertPicture("Casino"), nullptr);
  EXPECT_EQ(sdk::ingame_ads::AdvertPicture(""), nullptr);
}

TEST_F(InGameAdsTest, BillboardWithoutAnAdvertShowsTheGamesFixedPicture) {
  auto* handler = Billboard("Casino")->GetComponent<InGameAdTextureHandler>();
  // The warning is already there before a frame has run: it comes while the billboard is being
  // built.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the advertising SDK has no advert \"Casino\""));
  Frames(2);
  EXPECT_FALSE(handler->adMeshRend->enabled());
  ASSERT_TRUE(handler->fallbackMeshRend->enabled());
  // The advert component must let go of its renderer as well, not just have it hidden.
  EXPECT_FALSE(handler->animTexture->DrivesRenderer());
  EXPECT_EQ(handler->fallbackMeshRend->sharedMaterial(), game::BillboardFixedPictureMaterial());
  ASSERT_EQ(handler->fallbackMeshRend->sharedMaterial()->mainTexture(), game::BillboardFixedPicture());
  // The two samples lie 8 pixels apart in one row and must fall on squares of different colour.
  // Gold is tested as high red, fairly high green and low blue.
  const engine::Texture2D& picture = *game::BillboardFixedPicture();
  // Chequers at the ends, gold in the middle.
  EXPECT_NE(picture.GetPixel(2, 2), picture.GetPixel(10, 2));
  const engine::Color32 gold = picture.GetPixel(64, 8);
  EXPECT_GT(gold.r, 200);
  EXPECT_GT(gold.g, 150);
  EXPECT_LT(gold.b, 60);
  EXPECT_TRUE(handler->enabled()) << "the switch is still on: it keeps checking";
}

TEST_F(InGameAdsTest, SwitchedOffBillboardsShowTheirFixedPictureFromTheStart) {
  // The switch is turned off before the billboard is built, because the checks below expect the
  // fixed picture without a single frame.
  game::The::GlobalGameParameters().EnableInGameAds = false;
  engine::GameObject* billboard = Billboard();
  auto* handler = billboard->GetComponent<InGameAdTextureHandler>();
  EXPECT_FALSE(handler->adMeshRend->enabled());
  EXPECT_TRUE(handler->fallbackMeshRend->enabled());
  EXPECT_EQ(handler->fallbackMeshRend->sharedMaterial()->mainTexture(), game::BillboardFixedPicture());
  EXPECT_FALSE(handler->animTexture->DrivesRenderer());
  EXPECT_TRUE(handler->enabled());
  Frame();
  EXPECT_FALSE(handler->enabled());  // stops checking on its first frame
  // Turning the switch on again changes nothing: the handler disabled itself on its first frame
  // and no longer looks.
  game::The::GlobalGameParameters().EnableInGameAds = true;
  Frames(3);
  EXPECT_FALSE(handler->adMeshRend->enabled());
}

TEST_F(InGameAdsTest, SwitchTurnedOffDuringTheRaceMovesToTheFixedPicture) {
  auto* handler = Billboard()->GetComponent<InGameAdTextureHandler>();
  // The first frame runs with the switch on, so the change has to be noticed by a handler that is
  // already running. One more frame is enough for it.
  Frame();
  game::The::GlobalGameParameters().EnableInGameAds = false;
  Frame();
  EXPECT_FALSE(handler->adMeshRend->enabled());
  EXPECT_TRUE(handler->fallbackMeshRend->enabled());
  EXPECT_FALSE(handler->enabled());
}

TEST_F(InGameAdsTest, StatisticsOverlayFollowsTheDeveloperMenuWhileABillboardListens) {
  // The setter stores its value just when something is subscribed, so the flag stays false here.
  InGameAdsController::SetShowStats(true);  // no billboard: nothing changes
  EXPECT_FALSE(InGameAdsController::showInGameAdsStats);
  EXPECT_FALSE(InGameAdsController::ShowStats());

  auto* handler = Billboard()->GetComponent<InGameAdTextureHandler>();
  InGameAdsController::SetShowStats(true);
  EXPECT_TRUE(InGameAdsController::ShowStats());
  // A listening billboard follows at once, without a frame.
  EXPECT_TRUE(handler->animTextureStats->enabled());
  // Disabling the handler ends its subscription, so the next call finds no listener and the stored
  // flag stays true.
  handler->SetEnabled(false);
  InGameAdsController::SetShowStats(false);  // no listener again
  EXPECT_TRUE(InGameAdsController::showInGameAdsStats);
  auto* later = Billboard()->GetComponent<InGameAdTextureHandler>();
  EXPECT_TRUE(later->animTextureStats->enabled());  // reads the stored flag
  InGameAdsController::SetShowStats(false);
  EXPECT_FALSE(later->animTextureStats->enabled());
  // ShowStats also needs the remote switch: the flag is written directly as true below, and the
  // answer is still false.
  game::The::GlobalGameParameters().EnableInGameAds = false;
  InGameAdsController::showInGameAdsStats = true;
  EXPECT_FALSE(InGameAdsController::ShowStats());
}

}  // namespace
