// Each garage page on a 9:16 phone and on a tall notched one: the back button, the tabs and the
// car's name inside the safe area, the preview showing the 3D car, the grid's cells drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "tests/game/ui/garage/garage_fixture.h"
#include "tests/game/ui/text_fit.h"

namespace {

using game::GarageScreenUI;

// Photographs the garage and checks the result by layout and by sampled pixels. A shared set-up
// fills the profile and opens the garage; one parameterised test then visits each page on two
// screen sizes, and another goes through the languages on the skins page. Pixel checks use
// thresholds, not reference pictures, so they tell that something is drawn, not that it looks
// right. The names here are indexed by page number, so their order must follow the page constants.
constexpr const char* kPageNames[] = {"cars", "tires", "skins", "neons"};

class GarageShotTest : public test::GarageTest {
 protected:
  // A few items of each kind received, seen and worn, one new skin with its mark; the garage open.
  void OpenWithSomeItems() {
    // Set before the garage opens, so the pages are built with the unreceived items listed too.
    SetCanUnlockInGarage(true);
    game::PlayerProfile& profile = this->profile();
    for (int id : {2, 3}) profile.CarDatas().Receive(id);
    for (int id : {2, 4}) profile.CarSkinDatas().Receive(id);
    for (int id : {2, 3}) profile.CarTireDatas().Receive(id);
    profile.CarNeonDatas().Receive(3);
    // Viewing what has been received so far clears its new marks; skin 7 comes after this loop and
    // so is the one item left new.
    for (auto* data : {&profile.CarDatas(), &profile.CarSkinDatas(), &profile.CarTireDatas(), &profile.CarNeonDatas()})
      for (int id : data->ReceivedIDs()) data->View(id);
    profile.CarSkinDatas().TrySelect(2);
    profile.CarNeonDatas().TrySelect(3);
    profile.CarSkinDatas().Receive(7);
    OpenGarage();
    // The new skin makes the garage open on its page and scroll there for 1 s before the saved
    // selections return; 80 frames are about 1.3 s.
    Frames(80);
  }
};

class GarageScreenshotTest : public GarageShotTest, public testing::WithParamInterface<std::tuple<int, std::pair<int, int>>> {};

TEST_P(GarageScreenshotTest, PageOnScreen) {
  const auto [page, size] = GetParam();
  // When OpenScreen gives false the test ends here without checking anything.
  if (!OpenScreen(size.first, size.second)) return;
  OpenWithSomeItems();
  // Chosen only after the opening scroll is over, because the garage opens on the page with the
  // new skin.
  garage_->TabGroup()->SetSelectionIndex(page);
  Settle();
  Shoot(std::string("garage_") + kPageNames[page]);

  const std::string window = "Windows/GarageScreenUI/Safe/";
  for (const char* part : {"TopBar/BackButton", "Tabs", "Preview/CarName", "Preview/Tier"})
    EXPECT_TRUE(InsideSafeArea(Rect(window + part))) << part;
  const engine::Rect backRect = ScreenRect(Rect(window + "TopBar/BackButton"));
  // Samples a fifth of the width in from the left edge at mid height, away from the button's
  // centre. Blue must lead red by more than 60: 200 against 140 fails, 201 passes.
  const engine::Color32 back = At(engine::Vector2{backRect.x + backRect.width * 0.2f, backRect.y + backRect.height * 0.5f});
  EXPECT_GT(back.b, back.r + 60) << "the blue back button";
  const engine::Color32 tab = At(CentreOf(Rect(window + "Tabs")) + engine::Vector2{0, 0});
  EXPECT_GT(tab.a, 200);

  engine::RectTransform& render = Rect(window + "Preview/CarRender");
  ASSERT_TRUE(render.gameObject().activeInHierarchy()) << "the preview's image shows";
  // A point 4 pixels in from the image's corner stands for the empty background.
  const engine::Color32 background = At(engine::Vector2{ScreenRect(render).x + 4, ScreenRect(render).y + 4});
  const engine::Color32 car = At(CentreOf(render));
  // Adds up the differences of the three channels, so 20 + 20 + 20 = 60 still counts as no car.
  EXPECT_GT(std::abs(car.r - background.r) + std::abs(car.g - background.g) + std::abs(car.b - background.b), 60)
      << "a car stands in the middle of the preview";

  game::GarageItem* first = Page(page).Grid()->SpawnedItems().front().get();
  const engine::Color32 cell = At(CentreOf(*first->GetComponent<engine::RectTransform>()) + engine::Vector2{0, 0});
  EXPECT_GT(cell.a, 200);
  EXPECT_TRUE(InsideSafeArea(*first->GetComponent<engine::RectTransform>()));
}

// garage_<language>_540x960.png on the skins page (item names and the new mark): every text inside
// its box, each script in its font and direction.
TEST_F(GarageShotTest, EveryLanguageFitsOnAPortraitScreen) {
  if (!OpenScreen(540, 960)) return;
  OpenWithSomeItems();
  garage_->TabGroup()->SetSelectionIndex(GarageScreenUI::SKIN_PAGE);
  Settle();
  test::ForEachLanguage([&](const std::string& code) {
    Frame();
    Shoot("garage_" + code);
    // ADD_FAILURE does not stop the test, so one run reports the misfits of every language.
    for (const std::string& misfit : test::TextsOutsideTheirRects(garage_->gameObject())) ADD_FAILURE() << misfit;
    test::ExpectScriptOf(*Rect("Windows/GarageScreenUI/Safe/TopBar/Title").gameObject().GetComponent<engine::TextLabel>(), code);
  });
}

INSTANTIATE_TEST_SUITE_P(Garage, GarageScreenshotTest,
                         testing::Combine(testing::Values(GarageScreenUI::CAR_PAGE, GarageScreenUI::TIRE_PAGE, GarageScreenUI::SKIN_PAGE,
                                                          GarageScreenUI::NEON_PAGE),
                                          testing::Values(std::pair{540, 960}, std::pair{1080, 2340})),
                         [](const auto& info) {
                           // Gives names such as "cars_540x960", unique for each of the 4 x 2
                           // cases and made only of letters, digits and underscores, as GoogleTest
                           // requires.
                           return std::string(kPageNames[std::get<0>(info.param)]) + "_" +
                                  std::to_string(std::get<1>(info.param).first) + "x" + std::to_string(std::get<1>(info.param).second);
                         });

}  // namespace
