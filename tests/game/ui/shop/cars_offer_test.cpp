/*
 * Checks the car offer window with the windows around it: the grid of cells, rewarded adverts,
 * purchases, the popup for missing money, the reveal of a bought car and the preview scenes.
 * ShowOffer gives the window a list of car ids and a finish callback that counts into the fixture,
 * so tests can tell a finish from a plain hide. Prices are written into the shared car bank before
 * the offer is shown, and results are read from the profile and the cells. The last test covers
 * the counting of open preview screens without any window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/data/the.h"
#include "game/ui/shop/car_unlock_screen_ui.h"
#include "game/ui/shop/cars_offer_screen_ui.h"
#include "engine/ui/sprite_atlas.h"
#include "game/ui/widgets/item_icon.h"
#include "game/ui/render_scenes/preview_screens.h"
#include "game/data/parameters/constants.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/render_scenes/shop_render_scene.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "tests/game/ui/shop/shop_fixture.h"

namespace {

class CarsOfferTest : public test::ShopWindowsTest {
 protected:
  void SetUp() override {
    ShopWindowsTest::SetUp();
    offer = &AddShippedWindow<game::CarsOfferScreenUI>("CarsOfferScreenUI");
    reveal = &AddShippedWindow<game::CarUnlockScreenUI>("CarUnlockScreenUI");
    controller = &MakeController();
  }

  // Returns a reference into the shared bank, so a price set through it is what the offer reads.
  // An unknown id throws, which fails the test at once instead of handing back an invalid
  // reference.
  static game::Car& CarWithId(int id) {
    for (game::Car& car : game::The::CarsBank().Cars())
      if (car.ID() == id) return car;
    throw std::out_of_range("car");
  }

  // Settles before returning, so callers find the grid built, unless a preview scene is still
  // waiting to load.
  void ShowOffer(std::vector<int> cars) {
    auto parameters = std::make_shared<game::CarsOfferScreenUIParameters>();
    parameters->offeredCars = std::move(cars);
    parameters->onFinish = [this] { ++finished; };
    offer->Show(parameters);
    Settle();
  }

  // Skips entries whose object is gone. The pointers hold only until the next rebuild of the grid,
  // so tests call this again after a change instead of keeping the result.
  std::vector<game::ShopItem*> Cells() const {
    std::vector<game::ShopItem*> cells;
    for (const auto& cell : offer->GridList()->SpawnedItems())
      if (cell) cells.push_back(cell.get());
    return cells;
  }

  // The scene a window's own loader holds, as the kind the window shows.
  template <class Scene>
  static Scene* LoadedScene(const engine::Component& window) {
    // Gives null both when the window has no loader and when the loaded scene is of another kind.
    auto* loader = window.gameObject().GetComponent<game::RenderSceneLoader>();
    return loader != nullptr ? dynamic_cast<Scene*>(loader->CurrentRenderScene()) : nullptr;
  }

  game::CarsOfferScreenUI* offer = nullptr;
  game::CarUnlockScreenUI* reveal = nullptr;
  game::UIController* controller = nullptr;
  int finished = 0;
};

TEST_F(CarsOfferTest, EachCarGetsTheCellOfItsKindWithItsCostPanels) {
  struct Case {
    int id;
    bool premium;
    int cost;
    int costPremium;
    const char* cellName;
    const char* costLabel;
    const char* premiumLabel;  // null: the cell has none
    bool softShown;
    bool premiumShown;
  };
  // The premium cell has a deeper layout, so its paths differ. Its soft cost is 0, which hides the
  // soft panel, yet the label inside must still read "0".
  for (const Case& c : {Case{2, false, 500, 0, "ShopItem", "Buy/Soft/Cost", nullptr, true, false},
                        Case{7, true, 0, 25, "ShopItemPremium", "Buy/Costs/Soft/Cost", "Buy/Costs/Premium/Cost", false, true}}) {
    SCOPED_TRACE(c.cellName);
    game::Car& car = CarWithId(c.id);
    car.premium = c.premium;
    car.cost = c.cost;
    car.costPremium = c.costPremium;
    ShowOffer({c.id});
    const auto cells = Cells();
    ASSERT_EQ(1u, cells.size());
    game::ShopItem& cell = *cells[0];
    EXPECT_EQ(c.cellName, cell.gameObject().name());
    EXPECT_EQ(c.id, cell.ItemID());
    EXPECT_EQ(std::to_string(c.cost), Text(cell, c.costLabel));
    EXPECT_EQ(c.softShown, Active(cell, c.premium ? "Buy/Costs/Soft" : "Buy/Soft"));
    if (c.premiumLabel != nullptr) {
      EXPECT_EQ(std::to_string(c.costPremium), Text(cell, c.premiumLabel));
      EXPECT_EQ(c.premiumShown, Active(cell, "Buy/Costs/Premium"));
    }
    EXPECT_TRUE(cell.IsInteractable());
    // Ends this showing, so the next case builds its grid from a new list.
    offer->Hide();
    Settle();
  }
}

TEST_F(CarsOfferTest, TwoAdvertsPerShowingEachPayingTheShownReward) {
  int offersPresented = 0;
  auto presented = game::The::EventManager().RewardedAdOfferPresented.Subscribe([&](game::EAdPlacementType place) {
    if (place == game::EAdPlacementType::CarsOfferScreen) ++offersPresented;
  });
  // One event belongs to the showing and not to each advert: the count is still 1 after two
  // adverts and becomes 2 with the next showing.
  ShowOffer({2});
  EXPECT_EQ(1, offersPresented);
  EXPECT_EQ("300", Text(*offer, "SafeArea/Reward/Idle/Amount"));
  // Held as a Ref because it turns false once the cell is destroyed. A plain pointer could not be
  // checked after the rebuild.
  const engine::Ref<game::ShopItem> firstCell = Cells().at(0);

  // The test starts with a balance of 0, so each advert adds the 300 shown on the button: 300
  // after the first, 600 after the second.
  test::Click(*offer->RewardButton());
  Frames(5);
  EXPECT_EQ(300, Profile().CurrencyAmount());
  EXPECT_FALSE(firstCell) << "a balance change rebuilds the grid";
  EXPECT_EQ(1u, Cells().size());
  EXPECT_TRUE(offer->RewardButton()->gameObject().activeSelf());
  test::Click(*offer->RewardButton());
  Frames(5);
  EXPECT_EQ(600, Profile().CurrencyAmount());
  EXPECT_FALSE(offer->RewardButton()->gameObject().activeSelf()) << "no third advert in this showing";
  // The balance is already 600 here; the extra frames let the displayed number catch up.
  Frames(90);
  EXPECT_EQ("600", Text(*offer, "SafeArea/Coins/Value")) << "the counter ends on the balance";

  offer->Hide();
  Settle();
  ShowOffer({2});
  // The use count starts over with the new showing, which is why the button that was hidden after
  // two adverts is back.
  EXPECT_EQ(0, offer->CurrentRewardedUseCount());
  EXPECT_TRUE(offer->RewardButton()->gameObject().activeSelf()) << "a new showing offers adverts again";
  EXPECT_EQ(2, offersPresented);
  // The handler counts into a local variable and must not outlive it.
  game::The::EventManager().RewardedAdOfferPresented.Unsubscribe(presented);
}

TEST_F(CarsOfferTest, AShortBalanceOpensTheNoMoneyPopupForWhatIsMissing) {
  struct Case {
    int soft;
    int premium;
    game::NotEnoughMoneyScreenUIParameters::Mode mode;
  };
  game::Car& car = CarWithId(7);
  car.premium = true;
  car.cost = 6000;
  car.costPremium = 120;
  // The car costs 6000 soft and 120 premium. The first case has 100 and 500, so only soft is
  // short; the second has 7000 and 10, so only premium is short. Each case thus has one possible
  // popup mode.
  for (const Case& c : {Case{100, 500, game::NotEnoughMoneyScreenUIParameters::Mode::Currency},
                        Case{7000, 10, game::NotEnoughMoneyScreenUIParameters::Mode::PremiumCurrency}}) {
    SetProfile({{"m_CurrencyAmount", c.soft}, {"m_PremiumCurrencyAmount", c.premium}});
    // Cleared in each round, or the record from the first case could satisfy the check in the
    // second.
    noMoney->parameters = nullptr;
    ShowOffer({7});
    test::Click(*Cells().at(0)->purchaseButton());
    ASSERT_NE(nullptr, NoMoneyRecord());
    EXPECT_EQ(c.mode, NoMoneyRecord()->mode);
    EXPECT_EQ(c.soft, Profile().CurrencyAmount()) << "nothing spent";
    EXPECT_EQ(c.premium, Profile().PremiumCurrencyAmount());
    EXPECT_TRUE(Cells().at(0)->IsInteractable());
    EXPECT_FALSE(reveal->IsActive());
    EXPECT_EQ(0, finished);
    offer->Hide();
    Settle();
  }
}

TEST_F(CarsOfferTest, APurchaseRevealsTheCarAndOneBackPressFinishesTheOfferOnce) {
  CarWithId(2).cost = 500;
  SetProfile({{"m_CurrencyAmount", 800}});
  ShowOffer({2});
  test::Click(*Cells().at(0)->purchaseButton());
  // Read before any Settle: the 500 is taken from the 800 and the reveal is activated within the
  // click itself. Only being fully shown needs time.
  EXPECT_EQ(300, Profile().CurrencyAmount());
  EXPECT_TRUE(reveal->IsActive());
  EXPECT_EQ("Viper", reveal->CarText());
  Settle();
  ASSERT_TRUE(reveal->IsShowed());

  // The offer is still open below the reveal. One press has to close the reveal and finish the
  // offer, and the second press further down must not count again.
  PressBack();
  EXPECT_EQ(1, finished) << "the back key reaches the reveal, whose completion finishes the offer";
  Settle();
  EXPECT_FALSE(reveal->IsActive());
  EXPECT_FALSE(offer->IsActive());
  PressBack();
  EXPECT_EQ(1, finished);
}

// Without a stand-in the windows load the game's own scenes: the offer films its two car slots
// in the offered cars into its preview image, the reveal its bought car in the player's look; each
// scene films only while its window is up.
TEST_F(CarsOfferTest, TheOfferAndTheRevealFilmTheGamesPreviewScenes) {
  CarWithId(2).cost = 500;
  SetProfile({{"m_CurrencyAmount", 800}});
  // Two cars, so that both slots are filled and their order can be checked against the list.
  ShowOffer({2, 7});
  auto* shop = LoadedScene<game::ShopRenderScene>(*offer);
  ASSERT_NE(nullptr, shop) << "the offer's loader loaded the shop scene";
  ASSERT_EQ(2u, shop->carConfigs.size());
  for (size_t i = 0; i < 2; ++i) {
    const game::CarVisualConfigurator& slot = *shop->carConfigs[i];
    EXPECT_EQ(CarWithId(i == 0 ? 2 : 7).BaseTier().carAssetName, slot.currentCarDef().carAssetName) << "slot " << i;
    // The offer's cars are on the pit stop layer and the revealed car on the garage layer, so each
    // scene must assign its own.
    EXPECT_EQ(game::Constants::PitstopSceneLayer(), slot.carBody->layer());
    EXPECT_TRUE(slot.gameObject().activeInHierarchy());
  }
  EXPECT_EQ(2u, Cells().size());
  ASSERT_TRUE(shop->Cam->isActiveAndEnabled());
  // Checked first, because two missing textures would also compare as equal in the next line.
  ASSERT_NE(nullptr, shop->Cam->targetTexture());
  EXPECT_EQ(shop->Cam->targetTexture(), offer->PreviewImage()->texture());
  EXPECT_TRUE(offer->PreviewImage()->isActiveAndEnabled());

  test::Click(*Cells().at(0)->purchaseButton());
  Settle();
  // The reveal has its own loader and scene, separate from the offer's, which stays loaded
  // alongside it.
  auto* stage = LoadedScene<game::SingleObjectRenderScene>(*reveal);
  ASSERT_NE(nullptr, stage) << "the reveal's loader loaded its scene";
  ASSERT_NE(nullptr, stage->SpawnedObject.get());
  auto* car = stage->SpawnedObject->GetComponentInChildren<game::CarVisualConfigurator>(true);
  ASSERT_NE(nullptr, car);
  EXPECT_EQ(CarWithId(2).BaseTier().carAssetName, car->currentCarDef().carAssetName);
  EXPECT_EQ(game::Constants::GarageSceneLayer(), car->carBody->layer());
  EXPECT_TRUE(car->visualOnly) << "an inert car";
  EXPECT_TRUE(stage->FakeShadow->activeInHierarchy());
  EXPECT_TRUE(stage->Cam->isActiveAndEnabled());
  EXPECT_EQ(stage->Cam->targetTexture(), reveal->PreviewImage()->texture());

  PressBack();
  Settle();
  EXPECT_EQ(1, finished);
  // Both scene pointers are still read after the windows have closed, so this relies on hiding to
  // stop the cameras without destroying the scenes.
  EXPECT_FALSE(stage->Cam->isActiveAndEnabled()) << "hidden windows' scenes film nothing";
  EXPECT_FALSE(shop->Cam->isActiveAndEnabled());
  EXPECT_EQ(0, game::PreviewScreens::OpenCount());
  EXPECT_EQ(0, log.Count(engine::LogLevel::Error));
}

TEST_F(CarsOfferTest, TheSkipButtonAndTheBackKeyFinishOnce) {
  ShowOffer({2});
  auto* skip = offer->transform().Find("SafeArea/Skip")->gameObject().GetComponent<framework::AnimatedButton>();
  ASSERT_NE(nullptr, skip);
  // The click follows with no Settle between, so it reaches a window that has already finished and
  // must not finish it twice.
  PressBack();
  test::Click(*skip);
  EXPECT_EQ(1, finished);
  EXPECT_EQ(0, game::PreviewScreens::OpenCount());
}

TEST_F(CarsOfferTest, AnUnknownCarIsLoggedAndLeftOut) {
  ShowOffer({2, 99});
  EXPECT_EQ(1u, Cells().size());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "99"));
  // Called directly because the unknown car has no cell to click.
  offer->OnItemPurchaseClicked(99);
  EXPECT_EQ(nullptr, NoMoneyRecord()) << "no popup for a car that does not exist";
  EXPECT_FALSE(reveal->IsActive());
}

TEST_F(CarsOfferTest, ItemIconsAreFoundBelowTheIconsFolderOrFallBackToASilhouette) {
  struct Case {
    const char* path;
    const char* sprite;
  };
  // The folder prefix is optional: "UI/Icons/coin" and plain "gem" both lead to a sprite. A path
  // with no baked icon gives the "car" sprite instead.
  for (const Case& c : {Case{"UI/Icons/coin", "coin"}, Case{"gem", "gem"}, Case{"UI/Icons/Cars/NotBaked", "car"}, Case{"", "car"}})
    EXPECT_EQ(engine::SpriteAtlas::Find(c.sprite), game::ItemIconSprite(c.path, game::kCarIconFallback)) << c.path;
  EXPECT_EQ(0, log.Count(engine::LogLevel::Error)) << "a missing icon is no error: the silhouette stands in";
}

// Stands in for the real scene and lets the test decide when loading ends. It records the requests
// without rendering anything.
class RecordingShopScene : public game::IShopPreviewScene {
 public:
  bool IsLoaded() const override { return loaded; }
  // Only stores the callback; the offer stays without a grid until FinishLoading runs it.
  void Load(std::function<void()> onLoaded) override { pending = std::move(onLoaded); }
  void SetRenderingEnabled(bool enabled) override { rendering.push_back(enabled); }
  void SetCars(const std::vector<int>& carIds) override { cars = carIds; }

  void FinishLoading() {
    // Set before the callback, so that code run from it already sees the scene as loaded.
    loaded = true;
    if (pending) pending();
  }

  bool loaded = false;
  std::function<void()> pending;
  // Keeps every request in order; the tests read the last entry as the current state.
  std::vector<bool> rendering;
  std::vector<int> cars;
};

TEST_F(CarsOfferTest, TheGridWaitsForThePreviewSceneAndTheRaceCameraIsOffWhileShown) {
  auto scene = std::make_shared<RecordingShopScene>();
  // Has to be set before the offer is shown, since the showing is what starts the load.
  offer->SetPreviewScene(scene);
  ShowOffer({2, 7});
  EXPECT_TRUE(Cells().empty()) << "the grid is built once the scene has loaded";
  scene->FinishLoading();
  EXPECT_EQ(2u, Cells().size());
  EXPECT_EQ((std::vector<int>{2, 7}), scene->cars);
  EXPECT_EQ(1, game::PreviewScreens::OpenCount());

  PressBack();
  // Read before Settle, so the hold must end with the finish and not with the hide animation.
  EXPECT_EQ(0, game::PreviewScreens::OpenCount()) << "the race camera is back as the offer finishes";
  Settle();
  ASSERT_FALSE(scene->rendering.empty());
  EXPECT_FALSE(scene->rendering.back()) << "hidden: the scene stops rendering";

  ShowOffer({2});
  // The scene is still loaded from the first showing, so rendering and the grid come back without
  // another FinishLoading.
  EXPECT_TRUE(scene->rendering.back()) << "a loaded scene renders again at once";
  EXPECT_EQ(1u, Cells().size());
  EXPECT_EQ(1, game::PreviewScreens::OpenCount());
  // Hide runs no finish, so the hold has to be given up on this path as well.
  offer->Hide();
  Settle();
  EXPECT_EQ(0, game::PreviewScreens::OpenCount()) << "hidden without a finish, the race camera still comes back";
}

// Needs no windows or controller, so it builds on the plain engine fixture and only adds a suite
// name.
class PreviewScreensTest : public test::EngineTest {};

TEST_F(PreviewScreensTest, TheRaceCameraComesBackWithTheLastPreviewScreen) {
  game::PreviewScreenHold offerHold;
  {
    game::PreviewScreenHold garageHold;
    offerHold.Acquire();
    garageHold.Acquire();
    // A second Acquire on the same hold adds nothing: offer and garage make 2, not 3. One Release
    // is then enough to give up the offer's share and leave 1.
    offerHold.Acquire();
    EXPECT_EQ(2, game::PreviewScreens::OpenCount()) << "one hold counts once";
    offerHold.Release();
    EXPECT_EQ(1, game::PreviewScreens::OpenCount()) << "the garage still covers the race, whichever closed first";
  }
  EXPECT_EQ(0, game::PreviewScreens::OpenCount()) << "a hold going away releases";
  // Releasing a hold that is already released must leave the count at 0 instead of taking it
  // below.
  offerHold.Release();
  EXPECT_EQ(0, game::PreviewScreens::OpenCount());
}

}  // namespace
