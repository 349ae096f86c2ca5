/*
 * Opens the popup for missing money through the controller and checks its look, its ways of
 * closing and its path to the store. A stub window takes the store's place and keeps the record it
 * was shown with, so the test can run the finish handed on to it. The finish counter shows that
 * the caller hears once per showing, however many presses arrive.
 */
#include <gtest/gtest.h>

#include "game/ui/screens/not_enough_money_screen_ui.h"
#include "game/ui/store_screen_ui_parameters.h"
#include "tests/game/ui/screens/screens_fixture.h"

namespace {

using Mode = game::NotEnoughMoneyScreenUIParameters::Mode;

// A type of its own lets the controller's windows hold a store distinct from other journal
// windows.
class StoreStub : public test::JournalWindow {};

class NotEnoughMoneyScreenTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::RegisterTemplateComponent<StoreStub, test::JournalWindow>("StoreScreenUI");
    screen = &AddWindow<test::ScreenA>("Screen");
    popup = &AddShippedWindow<game::NotEnoughMoneyScreenUI>("NotEnoughMoneyScreenUI");
    store = &AddWindow<StoreStub>("Store");
    controller = &MakeController();
    controller->ChangeScreenUITo(screen, nullptr, false);
    Settle();
  }

  // Back arrives as the Escape key. Down and up get a frame each, so that the press is seen before
  // the release.
  void PressBack() {
    input.Add(Now(), engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    Frame();
    input.Add(Now(), engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Frame();
  }

  test::ScreenA* screen = nullptr;
  game::NotEnoughMoneyScreenUI* popup = nullptr;
  StoreStub* store = nullptr;
  game::UIController* controller = nullptr;
  int finishes = 0;
};

TEST_F(NotEnoughMoneyScreenTest, ShowsTheLookOfItsModeAndTheStoreOnlyOnceALevelWasPlayed) {
  struct Case {
    Mode mode;
    int playedLevels;
  };
  for (const Case& c : {Case{Mode::Currency, 0}, Case{Mode::PremiumCurrency, 0}, Case{Mode::Currency, 1}, Case{Mode::PremiumCurrency, 3}}) {
    // Packs the case into one number: the last digit is the count of played levels, the rest is
    // the mode.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.playedLevels);
    SetProfile({{"m_PlayedLevelsCount", c.playedLevels}});
    // No finish is passed here, so closing must also work without one.
    controller->ShowNoMoneyPopup(c.mode, nullptr);
    Settle();
    EXPECT_EQ(c.mode == Mode::Currency, Active(*popup, "Safe/Panel/Money"));
    EXPECT_EQ(c.mode == Mode::PremiumCurrency, Active(*popup, "Safe/Panel/Premium"));
    EXPECT_EQ(c.playedLevels > 0, Active(*popup, "Safe/Panel/Buttons/ToStore"));
    EXPECT_TRUE(Active(*popup, "Safe/Panel/Buttons/Ok"));
    TapOn(Child(*popup, "Safe/Panel/Close"));
    Settle();
    EXPECT_FALSE(popup->IsActive()) << "the record's action hides it";
  }
}

TEST_F(NotEnoughMoneyScreenTest, EveryCloseButtonFinishesOncePerShowing) {
  for (const char* button : {"Safe/Panel/Close", "Safe/Panel/Buttons/Ok"}) {
    SCOPED_TRACE(button);
    finishes = 0;
    controller->ShowNoMoneyPopup(Mode::Currency, [this] { ++finishes; });
    Settle();
    TapOn(Child(*popup, button));
    // The popup has not had time to hide, so this tap and the back press can still reach it; only
    // the first tap may count.
    TapOn(Child(*popup, button));
    PressBack();
    Settle();
    EXPECT_EQ(1, finishes);
    EXPECT_EQ(screen, controller->CurrentUI());
  }
}

TEST_F(NotEnoughMoneyScreenTest, BackActsAsCloseButOnlyOnceThePopupIsShown) {
  controller->ShowNoMoneyPopup(Mode::PremiumCurrency, [this] { ++finishes; });
  // Deliberately without settling first, so the press falls while the popup is still coming up.
  PressBack();
  EXPECT_EQ(0, finishes) << "still showing";
  Settle();
  PressBack();
  EXPECT_EQ(1, finishes);
  Settle();
  EXPECT_FALSE(popup->IsActive());
}

TEST_F(NotEnoughMoneyScreenTest, TheStoreButtonHidesThePopupAndOpensTheStoreWithTheSameFinish) {
  SetProfile({{"m_PlayedLevelsCount", 2}});
  controller->ShowNoMoneyPopup(Mode::Currency, [this] { ++finishes; });
  Settle();
  TapOn(Child(*popup, "Safe/Panel/Buttons/ToStore"));
  Settle();
  EXPECT_FALSE(popup->IsActive());
  ASSERT_TRUE(store->IsShowed());
  EXPECT_EQ(0, finishes);
  // The cast gives null if the store was opened with another kind of record, which the assertion
  // below catches before it is used.
  auto* record = dynamic_cast<game::StoreScreenUIParameters*>(store->parameters.get());
  ASSERT_NE(nullptr, record);
  // Plays the part of the store closing. The count was 0 until now because the popup hands the
  // finish on instead of running it.
  record->onFinish();
  EXPECT_EQ(1, finishes) << "the caller's finish runs when the store closes";
}

}  // namespace
