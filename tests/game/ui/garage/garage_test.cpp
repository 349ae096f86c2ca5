// The garage over the shipped catalogues: what each page lists, selection and what is saved, the
// first new item, the preview's labels, lock mark and shadow, its error texts, the set-up that a
// dead preview scene must not stop, rebuilds inside a cell's own click, and the chosen car and
// look reaching the player's race car.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/ui/raw_image.h"
#include "game/data/parameters/constants.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/race/cars/player_car_actor.h"
#include "game/ui/render_scenes/multi_object_render_scene.h"
#include "tests/game/ui/garage/garage_fixture.h"

namespace {

using game::GarageScreenUI;

class GarageScreenTest : public test::GarageTest {};

// The car stands in the game's garage preview scene, filmed into the preview's raw image while the
// garage is up and not after it.
TEST_F(GarageScreenTest, TheCarStandsInTheGaragePreviewSceneFilmedIntoThePreviewImage) {
  OpenGarage();
  game::SingleObjectRenderScene& scene = Scene();
  ASSERT_NE(nullptr, Preview().Configurator());
  EXPECT_EQ(scene.SpawnedObject.get(), &Preview().Configurator()->gameObject());
  EXPECT_TRUE(Preview().Configurator()->visualOnly);
  EXPECT_EQ(game::Constants::GarageSceneLayer(), Preview().Configurator()->carBody->layer());
  auto* image = garage_->transform().Find("Safe/Preview/CarRender")->gameObject().GetComponent<engine::RawImage>();
  ASSERT_NE(nullptr, image);
  ASSERT_TRUE(scene.Cam->isActiveAndEnabled());
  ASSERT_NE(nullptr, scene.Cam->targetTexture());
  EXPECT_EQ(scene.Cam->targetTexture(), image->texture());
  EXPECT_TRUE(image->isActiveAndEnabled());

  ui().ChangeScreenUITo(nullptr, nullptr, false);
  Settle();
  EXPECT_FALSE(scene.Cam->isActiveAndEnabled()) << "a hidden garage films nothing";
  EXPECT_TRUE(SceneLoader().IsLoaded()) << "the scene stays loaded for the next visit";
}

// With CanUnlockInGarage every catalogue item is listed and the unreceived ones carry the lock;
// without it only received items are, so no cell is locked.
TEST_F(GarageScreenTest, PagesListEverythingOrOnlyReceivedItems) {
  profile().CarDatas().Receive(3);
  profile().CarSkinDatas().Receive(5);
  struct Case {
    bool canUnlock;
    std::vector<int> cars;
    std::vector<int> skins;
  };
  for (const Case& c : {Case{false, {1, 3}, {1, 5}}, Case{true, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
    SCOPED_TRACE(c.canUnlock);
    SetCanUnlockInGarage(c.canUnlock);
    if (garage_ == nullptr) {
      OpenGarage();
    } else {
      garage_->RebuildAll();
      Frame();
    }
    EXPECT_EQ(c.cars, CellIds(GarageScreenUI::CAR_PAGE));
    EXPECT_EQ(c.skins, CellIds(GarageScreenUI::SKIN_PAGE));
    for (int page : {GarageScreenUI::CAR_PAGE, GarageScreenUI::SKIN_PAGE}) {
      const game::UnlockedItemData& data = Page(page).ItemData();
      for (int id : CellIds(page)) EXPECT_EQ(!data.IsReceived(id), Cell(page, id)->IsLocked()) << "page " << page << " item " << id;
    }
  }
}

// A locked car is shown (lock mark, tier label, highlight) but not saved, and counts as viewed;
// leaving the garage dresses the player car in the saved car.
TEST_F(GarageScreenTest, ALockedCarIsPreviewedButNotSaved) {
  SetCanUnlockInGarage(true);
  game::PlayerCarActor::PerfromInitialSetup("Comet_T1");
  OpenGarage();
  ASSERT_FALSE(Preview().LockedObj()->activeSelf()) << "the saved car is received";

  Press(GarageScreenUI::CAR_PAGE, 4);
  EXPECT_EQ(4, Preview().CurrentCarId());
  EXPECT_TRUE(Preview().LockedObj()->activeSelf());
  EXPECT_EQ("Bison", Preview().CarLabel()->text());
  EXPECT_EQ("1", Preview().CarTierLabel()->text());
  EXPECT_TRUE(Cell(GarageScreenUI::CAR_PAGE, 4)->IsSelected());
  EXPECT_FALSE(Cell(GarageScreenUI::CAR_PAGE, 1)->IsSelected());
  EXPECT_TRUE(Cell(GarageScreenUI::CAR_PAGE, 1)->IsApplied()) << "the saved car keeps its mark";
  EXPECT_EQ(1, profile().SelectedCarID());
  EXPECT_EQ(1, Saved().SelectedCarID());
  EXPECT_TRUE(Saved().CarDatas().IsViewed(4)) << "viewed whether received or not";
  ASSERT_NE(nullptr, Preview().Configurator());
  EXPECT_EQ("Bison_T1", Preview().Configurator()->currentCarDef().carAssetName);

  garage_->BackButton()->Clicked.Invoke();
  Frame();
  EXPECT_EQ("Comet_T1", game::PlayerCarActor::Current()->GetComponent<game::CarVisualConfigurator>()->currentCarDef().carAssetName);
}

// Tapping the highlighted item again changes nothing: no new preview car, nothing saved.
TEST_F(GarageScreenTest, TappingTheHighlightedItemAgainDoesNothing) {
  profile().CarDatas().Receive(2);
  OpenGarage();
  Press(GarageScreenUI::CAR_PAGE, 2);
  engine::GameObject* shown = Scene().SpawnedObject.get();
  ASSERT_NE(nullptr, shown);
  profile().CarDatas().TrySelect(1);  // a change the garage would overwrite on a new selection
  Press(GarageScreenUI::CAR_PAGE, 2);
  EXPECT_EQ(shown, Scene().SpawnedObject.get());
  EXPECT_EQ(1, profile().SelectedCarID());
}

// Opening the garage jumps to the first type with a new item, scrolls its grid there, then puts
// every page back on its saved selection; the new item stays unviewed unless tapped.
struct NewItemCase {
  const char* what;
  std::vector<std::pair<int, int>> received;  // page, item
  int page;
};

class GarageNewItemTest : public test::GarageTest, public testing::WithParamInterface<NewItemCase> {};

TEST_P(GarageNewItemTest, OpeningJumpsToTheFirstNewItemOnce) {
  const NewItemCase& c = GetParam();
  BuildGarage();
  for (auto [page, id] : c.received) Page(page).ItemData().Receive(id);
  ui().ChangeScreenUITo(garage_, nullptr, false);
  Frames(10);
  EXPECT_EQ(c.page, garage_->CurrentPage());
  EXPECT_EQ(c.page, garage_->TabGroup()->SelectionIndex());
  PastAutoScroll();
  for (int page = 0; page < GarageScreenUI::kPageCount; ++page)
    EXPECT_EQ(Page(page).ItemData().SelectedId(), Page(page).SelectedId) << "page " << page;
  for (auto [page, id] : c.received) {
    EXPECT_FALSE(Page(page).ItemData().IsViewed(id));
    EXPECT_TRUE(Cell(page, id)->IsNew());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Garage, GarageNewItemTest,
    testing::Values(NewItemCase{"nothing new", {}, GarageScreenUI::CAR_PAGE},
                    NewItemCase{"a new skin", {{GarageScreenUI::SKIN_PAGE, 4}}, GarageScreenUI::SKIN_PAGE},
                    NewItemCase{"a new neon and a new tyre", {{GarageScreenUI::NEON_PAGE, 2}, {GarageScreenUI::TIRE_PAGE, 3}},
                                GarageScreenUI::TIRE_PAGE}),
    [](const testing::TestParamInfo<NewItemCase>& info) { return std::to_string(info.index); });

// The tier label: "MAX" for a car at its last tier with every spec maxed, else the tier number.
TEST_F(GarageScreenTest, TheTierLabelShowsMaxOrTheTierNumber) {
  profile().CarDatas().Receive(2);
  const int lastTier = game::The::CarsBank().GetItemT(2)->TierCount() - 1;
  ASSERT_EQ(2, lastTier);
  engine::FromJsonValue(engine::Json{{"carId", 2}, {"carTier", lastTier}}, profile().CarUpgradeData().GetCarUpgradeState(2));
  OpenGarage();
  Press(GarageScreenUI::CAR_PAGE, 2);
  EXPECT_EQ("3", Preview().CarTierLabel()->text());

  for (game::Spec spec : game::UpgradeCarHelper::GetAllSpecs())
    game::UpgradeCarHelper::SetSpecLevelCurrent(2, spec, game::UpgradeCarHelper::GetSpecLevelMax(2, spec));
  ASSERT_TRUE(game::UpgradeCarHelper::IsCarFullUpgraded(2));
  Press(GarageScreenUI::CAR_PAGE, 1);
  Press(GarageScreenUI::CAR_PAGE, 2);
  EXPECT_EQ("MAX", Preview().CarTierLabel()->text());
  EXPECT_EQ("Viper_T3", Preview().Configurator()->currentCarDef().carAssetName);
}

// The scene's fake shadow stands under the car only with the neon owned from the start.
TEST_F(GarageScreenTest, TheFakeShadowShowsOnlyWithNeonOne) {
  for (int id : {2, 3}) profile().CarNeonDatas().Receive(id);
  OpenGarage();
  PastAutoScroll();  // the new neons' page first; the car comes with the saved selections after it
  ASSERT_NE(nullptr, Preview().FakeShadow());
  EXPECT_TRUE(Preview().FakeShadow()->activeSelf());
  for (auto [neon, shadow] : {std::pair{2, false}, std::pair{1, true}, std::pair{3, false}}) {
    Press(GarageScreenUI::NEON_PAGE, neon);
    EXPECT_EQ(shadow, Preview().FakeShadow()->activeSelf()) << "neon " << neon;
  }
}

// A cosmetic put on the preview's car is drawn by the preview's camera: its new objects go to the
// "GarageRender" layer too (and stay out of the race camera's picture).
TEST_F(GarageScreenTest, ANewTyreOrNeonOnThePreviewCarIsOnThePreviewsLayer) {
  for (int id : {2, 3}) profile().CarNeonDatas().Receive(id);
  profile().CarTireDatas().Receive(2);
  OpenGarage();
  PastAutoScroll();
  Press(GarageScreenUI::TIRE_PAGE, 2);
  Press(GarageScreenUI::NEON_PAGE, 3);
  game::CarVisualConfigurator& car = *Preview().Configurator();
  ASSERT_TRUE(car.currentNeon);
  const auto renderers = car.gameObject().GetComponentsInChildren<engine::Renderer>(true);
  ASSERT_FALSE(renderers.empty());
  for (const engine::Renderer* renderer : renderers)
    EXPECT_EQ(game::Constants::GarageSceneLayer(), renderer->gameObject().layer()) << renderer->gameObject().name();
}

// Each apply fails with its own text when there is no car yet or the item is unknown, and
// applies nothing.
TEST_F(GarageScreenTest, ThePreviewsApplyErrors) {
  BuildGarage();
  game::GarageCarPreview& preview = Preview();
  using Apply = bool (game::GarageCarPreview::*)(int);
  const std::tuple<Apply, const char*, const char*> cases[] = {
      {&game::GarageCarPreview::ApplyTire, "[GarageCarPreview.ApplyTire] carConfigurator is null!",
       "[GarageCarPreview.ApplyTire] Can't find car tire with ID: [99]!"},
      {&game::GarageCarPreview::ApplySkin, "[GarageCarPreview.ApplySkin] carConfigurator is null!",
       "[GarageCarPreview.ApplySkin] Can't find car skin with ID: [99]!"},
      {&game::GarageCarPreview::ApplyNeon, "[GarageCarPreview.ApplyNeon] carConfigurator is null!",
       "[GarageCarPreview.ApplyNeon] Can't find car neon with ID: [99]!"}};
  for (const auto& [apply, noCar, unknown] : cases) EXPECT_FALSE((preview.*apply)(1));
  for (const auto& [apply, noCar, unknown] : cases) EXPECT_TRUE(log.Contains(noCar)) << noCar;

  OpenGarage();
  ASSERT_NE(nullptr, preview.Configurator());
  for (const auto& [apply, noCar, unknown] : cases) {
    engine::GameObject* before = preview.Configurator()->currentNeon.get();
    EXPECT_FALSE((preview.*apply)(99));
    EXPECT_TRUE(log.Contains(unknown)) << unknown;
    EXPECT_EQ(before, preview.Configurator()->currentNeon.get());
  }
}

// A car the catalogue lacks (a damaged or older save) is logged and skipped; the garage works.
TEST_F(GarageScreenTest, AMissingCarIsLoggedAndTheGarageWorks) {
  profile().CarDatas().Receive(99);
  profile().CarDatas().TrySelect(99);
  OpenGarage();
  EXPECT_TRUE(log.Contains("[GarageCarPreview.SetCar] Can't find car with ID: [99]!"));
  EXPECT_EQ(std::vector<int>{1}, CellIds(GarageScreenUI::CAR_PAGE));
  Press(GarageScreenUI::CAR_PAGE, 1);
  EXPECT_EQ(1, Preview().CurrentCarId());
  EXPECT_EQ(1, profile().SelectedCarID());
}

// A preview scene that never loads (its copy never arrives): the set-up gives up waiting after its
// timeout, logs it, and the pages work without the 3D car.
TEST_F(GarageScreenTest, APreviewSceneThatNeverLoadsDoesNotStopTheGarage) {
  BuildGarage();
  // Another loader's placeholder for the garage's scene, never filled: the garage's loader waits.
  game::RenderSceneLoader::SceneDict()[SceneLoader().Scene] = {};
  ui().ChangeScreenUITo(garage_, nullptr, false);
  Frames(60);
  EXPECT_FALSE(garage_->IsInitialized()) << "still waiting";
  Frames(static_cast<int>(GarageScreenUI::kPreviewLoadTimeout * 60.0f));
  EXPECT_TRUE(garage_->IsInitialized());
  EXPECT_TRUE(log.Contains("[GarageScreenUI] The car preview scene did not load; the garage opens without it."));
  EXPECT_EQ(std::vector<int>{1}, CellIds(GarageScreenUI::CAR_PAGE));
  profile().CarSkinDatas().Receive(2);
  garage_->RebuildAll();
  Press(GarageScreenUI::SKIN_PAGE, 2);
  EXPECT_EQ(2, profile().CarSkinDatas().SelectedId());
  EXPECT_TRUE(log.Contains("[GarageCarPreview.ApplySkin] carConfigurator is null!"));
}

// Hidden before the scene came, the garage starts its set-up again on the next showing.
TEST_F(GarageScreenTest, ASetUpCutShortByAHideRunsAgainOnTheNextShow) {
  BuildGarage();
  ui().ChangeScreenUITo(garage_, nullptr, false);
  garage_->gameObject().SetActive(false);
  Frames(5);
  EXPECT_FALSE(garage_->IsInitialized());
  ui().ChangeScreenUITo(nullptr, nullptr, false);
  ui().ChangeScreenUITo(garage_, nullptr, false);
  Settle();
  EXPECT_TRUE(garage_->IsInitialized());
  EXPECT_EQ(std::vector<int>{1}, CellIds(GarageScreenUI::CAR_PAGE));
}

// A rebuild asked for inside a cell's own click: the clicked cell finishes its click, the old
// cells go at the end of the frame and the new ones take their place.
TEST_F(GarageScreenTest, ARebuildInsideACellsClickDefersTheDestroy) {
  if (!OpenScreen(540, 960)) return;
  for (int id : {2, 3}) profile().CarDatas().Receive(id);
  BuildUi(std::vector<std::string_view>{"UI/Windows/GarageScreenUI"});
  garage_ = ui().GetWindow<GarageScreenUI>();
  OpenGarage();
  game::GarageGridList& grid = *Page(GarageScreenUI::CAR_PAGE).Grid();
  int clicks = 0;
  grid.SetOnClick([&](int) {
    ++clicks;
    Page(GarageScreenUI::CAR_PAGE).RebuildAll();
  });
  engine::Ref<game::GarageItem> first = Cell(GarageScreenUI::CAR_PAGE, 1);
  int clickedAfter = 0;
  first->Clicked.Subscribe([&] { ++clickedAfter; });
  Tap(CentreOf(*first->GetComponent<engine::RectTransform>()));
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(1, clickedAfter) << "the click ran to its end";
  EXPECT_FALSE(first) << "the old cell is gone";
  EXPECT_EQ((std::vector<int>{1, 2, 3}), CellIds(GarageScreenUI::CAR_PAGE));
}

// The fade over a grid shows exactly when the grid can scroll: a moment after each rebuild, and
// after its page is shown, since a hidden page has no layout.
TEST_F(GarageScreenTest, TheFadeShowsWhenTheGridScrolls) {
  SetCanUnlockInGarage(true);
  OpenGarage();
  for (auto [page, scrolls] : {std::pair{GarageScreenUI::NEON_PAGE, false}, std::pair{GarageScreenUI::SKIN_PAGE, true},
                               std::pair{GarageScreenUI::CAR_PAGE, false}}) {
    garage_->TabGroup()->SetSelectionIndex(page);
    Frames(3);
    ASSERT_EQ(scrolls, Page(page).Grid()->Scroll()->verticalScrollbarNeeded()) << "page " << page;
    EXPECT_EQ(scrolls, Page(page).Grid()->Fade()->gameObject().activeSelf()) << "page " << page;
  }
}

// The roulette: five shuffled IDs, 0.2 s apart, then the final one, which is selected.
TEST_F(GarageScreenTest, TheRouletteShowsFiveShuffledItemsThenTheFinalOne) {
  SetCanUnlockInGarage(true);
  OpenGarage();
  game::GaragePage& page = Page(GarageScreenUI::CAR_PAGE);
  auto shownId = [&] {
    for (const auto& cell : page.Grid()->SpawnedItems())
      if (cell->transform().Find("Selected")->gameObject().activeSelf()) return cell->ItemId();
    return 0;
  };
  const std::vector<int> ids{2, 3, 4, 5, 6};
  std::vector<int> shown;
  bool finished = false;
  page.UnlockRoulette(ids, 7, [&] { finished = true; });
  for (int step = 0; step < 8; ++step) {
    shown.push_back(shownId());
    Frames(12, 0.2f / 12.0f);
  }
  ASSERT_EQ(8u, shown.size());
  EXPECT_EQ((std::set<int>(ids.begin(), ids.end())), std::set<int>(shown.begin(), shown.begin() + 5));
  EXPECT_EQ(7, shown[5]);
  EXPECT_EQ(7, page.SelectedId);
  EXPECT_TRUE(Cell(GarageScreenUI::CAR_PAGE, 7)->IsSelected());
  Frames(40);
  EXPECT_TRUE(finished);

  page.UnlockRoulette({3}, 5, nullptr);
  EXPECT_EQ(5, page.SelectedId) << "one ID: straight to the final one";
}

// A thumbnail: the item gets a sub-scene of its own in the thumbnails' scene (loaded on first use;
// the next sub-scene 100 units further right), filmed for two frames into a 256 x 256 texture the
// cell shows; a second refresh reuses the sub-scene. Every page films in the one scene.
TEST_F(GarageScreenTest, ThumbnailsFilmEachItemInItsOwnSubScene) {
  SetCanUnlockInGarage(true);
  OpenGarage();
  auto& cars = Page(GarageScreenUI::CAR_PAGE);
  cars.RefreshRender(3);
  Frames(2);  // the thumbnails' scene loads, then the item is filmed
  cars.RefreshRender(5);
  cars.RefreshRender(3);
  auto* studio = dynamic_cast<game::MultiObjectRenderScene*>(
      garage_->gameObject().GetComponents<game::RenderSceneLoader>().at(1)->CurrentRenderScene());
  ASSERT_NE(nullptr, studio);
  ASSERT_EQ(2u, studio->SpawnedScenes().size());
  game::SingleObjectRenderScene& falcon = *studio->SpawnedScenes()[0];
  const float origin = studio->transform().position().x;
  EXPECT_FLOAT_EQ(200.0f, falcon.transform().position().x - origin);
  EXPECT_FLOAT_EQ(300.0f, studio->SpawnedScenes()[1]->transform().position().x - origin);
  auto* look = falcon.SpawnedObject->GetComponentInChildren<game::CarVisualConfigurator>(true);
  ASSERT_NE(nullptr, look);
  EXPECT_EQ("Falcon_T1", look->currentCarDef().carAssetName);
  EXPECT_EQ(game::Constants::GarageSceneLayer(), look->carBody->layer());
  engine::RawImage* preview = Cell(GarageScreenUI::CAR_PAGE, 3)->PreviewImage();
  ASSERT_TRUE(preview->gameObject().activeSelf());
  EXPECT_EQ(256, preview->texture()->width);
  EXPECT_EQ(falcon.Cam->targetTexture(), preview->texture());
  EXPECT_TRUE(falcon.gameObject().activeSelf());
  EXPECT_TRUE(falcon.Cam->isActiveAndEnabled());
  Frames(3);
  EXPECT_FALSE(falcon.gameObject().activeSelf()) << "quiet after its two frames";

  auto& tires = Page(GarageScreenUI::TIRE_PAGE);
  tires.RefreshRender(4);
  ASSERT_EQ(3u, studio->SpawnedScenes().size()) << "the scene is loaded already";
  EXPECT_NE(std::string::npos, studio->SpawnedScenes()[2]->SpawnedObject->name().find("Tire_04"));
  EXPECT_EQ(1, LoadedCopies("GarageThumbnailsPreview"));
}

// The chosen car, tyres, skin and neon are saved and dress the player's car when the garage is
// left, and again when the next race sets the car up.
TEST_F(GarageScreenTest, TheChosenCarAndLookReachTheNextRace) {
  profile().CarDatas().Receive(2);
  profile().CarTireDatas().Receive(3);
  profile().CarSkinDatas().Receive(4);
  profile().CarNeonDatas().Receive(2);
  game::PlayerCarActor::PerfromInitialSetup("Comet_T1");
  OpenGarage();
  Press(GarageScreenUI::CAR_PAGE, 2);
  Press(GarageScreenUI::TIRE_PAGE, 3);
  Press(GarageScreenUI::SKIN_PAGE, 4);
  Press(GarageScreenUI::NEON_PAGE, 2);
  garage_->BackButton()->Clicked.Invoke();
  Settle();
  EXPECT_EQ(nullptr, ui().CurrentUI()) << "the start screen was asked for (none in this UI)";

  auto look = [] { return game::PlayerCarActor::Current()->GetComponent<game::CarVisualConfigurator>(); };
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ("Viper_T1", look()->currentCarDef().carAssetName);
    ASSERT_TRUE(look()->tireForwardLeft);
    EXPECT_NE(std::string::npos, look()->tireForwardLeft->name().find("Tire_03")) << look()->tireForwardLeft->name();
    ASSERT_TRUE(look()->currentNeon);
    EXPECT_NE(std::string::npos, look()->currentNeon->name().find("Neon_02")) << look()->currentNeon->name();
  };
  check("on leaving the garage");
  const game::PlayerProfile saved = Saved();
  EXPECT_EQ(2, saved.SelectedCarID());
  EXPECT_EQ(4, const_cast<game::PlayerProfile&>(saved).CarSkinDatas().SelectedId());
  EXPECT_EQ(nullptr, game::PlayerCarActor::SetupPlayerCar("Viper_T1")) << "the next level re-dresses the car it has";
  check("at the next race's set-up");
}

}  // namespace
