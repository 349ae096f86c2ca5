/*
 * Checks how the controller switches screens, lays popups over them and serves the game flow as
 * its window controller. Leaving a fully shown screen starts its hide, and the new screen takes
 * over when that ends; leaving one that is still showing or hiding switches at once. The tests
 * follow this through CurrentUI and the journal shared by the windows, clearing it when only the
 * second change matters. Windows are added before the controller is made.
 */
#include <gtest/gtest.h>

#include "game/data/profile/player_profile.h"
#include "game/ui/store_screen_ui_parameters.h"
#include "tests/game/ui/windows/window_fixture.h"

namespace {

using test::g_Journal;
using test::NamedParameters;

// The windows report this name back through ParametersName, which tells the tests whose parameters
// arrived.
std::shared_ptr<NamedParameters> Named(const char* name) { return std::make_shared<NamedParameters>(name); }

class UIControllerTest : public test::WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    a = &AddWindow<test::ScreenA>("A");
    b = &AddWindow<test::ScreenB>("B");
    c = &AddWindow<test::ScreenC>("C");
    popup = &AddWindow<test::PopupP>("P");
    controller = &MakeController();
  }

  test::ScreenA* a = nullptr;
  test::ScreenB* b = nullptr;
  test::ScreenC* c = nullptr;
  test::PopupP* popup = nullptr;
  game::UIController* controller = nullptr;
};

// The text lookup uses the class name, ScreenB, and not the object's name, B. The typed lookup
// matches the exact class, so asking for the shared base gives null although windows derived from
// it exist.
TEST_F(UIControllerTest, WindowsAreFoundByTheirExactClassAndInitialisedWithoutShowing) {
  EXPECT_EQ(a, controller->GetWindow<test::ScreenA>());
  EXPECT_EQ(b, controller->GetWindow("ScreenB"));
  EXPECT_EQ(nullptr, controller->GetWindow<test::DerivedA>());
  EXPECT_EQ(nullptr, controller->GetWindow<test::JournalWindow>()) << "a base class finds nothing";
  EXPECT_TRUE(a->isInitialised());
  EXPECT_FALSE(a->IsActive()) << "scene state stays as authored";
  EXPECT_TRUE(g_Journal.empty());
}

// With no old screen to wait for, the show comes before the camera, the reverse of a change
// between two screens. A.showed is absent because no frame has run.
TEST_F(UIControllerTest, FirstScreenShowsThenSetsUpItsCamera) {
  controller->ChangeScreenUITo<test::ScreenA>(Named("a1"), false);
  EXPECT_EQ(a, controller->CurrentUI());
  EXPECT_EQ((std::vector<std::string>{"A.show", "A.apply", "A.camera"}), g_Journal);
}

TEST_F(UIControllerTest, ChangeWaitsForTheOldScreensHideAndSetsUpTheCameraFirst) {
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  g_Journal.clear();
  controller->ChangeScreenUITo<test::ScreenB>(Named("b1"), false);
  EXPECT_EQ(a, controller->CurrentUI()) << "the old screen is current until its hide ends";
  EXPECT_FALSE(b->IsActive());
  Settle();
  EXPECT_EQ(b, controller->CurrentUI());
  EXPECT_EQ("b1", b->ParametersName());
  EXPECT_EQ((std::vector<std::string>{"B.camera", "A.hidden", "B.show", "B.apply", "B.showed"}), g_Journal);
}

TEST_F(UIControllerTest, AChangeDuringTheShowSwitchesAtOnceAndLeavesTheOldScreenUp) {
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  // After one frame A is not fully shown yet, so there is no hide to wait for, and nothing hides A
  // afterwards.
  Frame();
  controller->ChangeScreenUITo<test::ScreenB>(nullptr, false);
  EXPECT_EQ(b, controller->CurrentUI());
  EXPECT_TRUE(b->IsActive());
  EXPECT_TRUE(a->IsActive());
}

TEST_F(UIControllerTest, OnlyTheLatestChangeRunsWhenOneComesWhileTheOldScreenHides) {
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  controller->ChangeScreenUITo<test::ScreenB>(Named("b"), false);
  Frame();
  // The change to B made A start hiding and was waiting for that to end. A no longer counts as
  // shown, so C takes over now, and the end of A's hide must not bring B in over it.
  controller->ChangeScreenUITo<test::ScreenC>(Named("c"), false);
  EXPECT_EQ(c, controller->CurrentUI()) << "the old screen is hiding, so the newer change switches at once";
  Settle();
  EXPECT_EQ(c, controller->CurrentUI());
  EXPECT_TRUE(c->IsShowed());
  EXPECT_FALSE(b->IsActive()) << "the change that waited for the hide was dropped";
  EXPECT_EQ(0, b->applied);
  EXPECT_FALSE(a->IsActive());
}

TEST_F(UIControllerTest, TheSameScreenAgainDoesNothingUnlessAskedToShowAgain) {
  controller->ChangeScreenUITo<test::ScreenA>(Named("a1"), false);
  Settle();
  g_Journal.clear();
  // The whole request is dropped, its parameters too: a2 is never applied.
  controller->ChangeScreenUITo<test::ScreenA>(Named("a2"), false);
  Settle();
  EXPECT_TRUE(g_Journal.empty());

  // Asking for a repeat runs a full hide and show of the same window, so the new parameters are
  // applied in between.
  controller->ChangeScreenUITo<test::ScreenA>(Named("a3"), true);
  Settle();
  EXPECT_EQ((std::vector<std::string>{"A.camera", "A.hidden", "A.show", "A.apply", "A.showed"}), g_Journal);
  EXPECT_EQ("a3", a->ParametersName());
  EXPECT_TRUE(a->IsShowed());
}

TEST_F(UIControllerTest, NoWindowHidesTheCurrentScreenAndLeavesNone) {
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  controller->ChangeScreenUITo<test::DerivedA>(Named("x"), false);  // not registered: none
  Settle();
  EXPECT_EQ(nullptr, controller->CurrentUI());
  EXPECT_FALSE(a->IsActive());
}

// Unlike a change of screen, this does not keep the old screen current until its hide ends.
TEST_F(UIControllerTest, HideCurrentScreenClearsItAtOnceWhileItStillHides) {
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  controller->HideCurrentScreenUI();
  EXPECT_EQ(nullptr, controller->CurrentUI());
  EXPECT_TRUE(a->IsActive());
  Settle();
  EXPECT_FALSE(a->IsActive());
}

TEST_F(UIControllerTest, PopupsShowOverTheScreenAndAMissingOneIsLogged) {
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  controller->ShowPopup<test::PopupP>(Named("p"));
  Settle();
  EXPECT_EQ(a, controller->CurrentUI());
  EXPECT_TRUE(popup->IsShowed());
  EXPECT_TRUE(a->IsShowed());
  EXPECT_EQ("p", popup->ParametersName());

  controller->ShowPopup<test::DerivedA>(Named("none"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[UIController] No window DerivedA to show as a popup"));
  controller->ShowNoMoneyPopup(game::NotEnoughMoneyScreenUIParameters::Mode::Currency, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No window NotEnoughMoneyScreenUI"));
}

TEST_F(UIControllerTest, TheNoMoneyPopupLeadsToTheStoreAndEachHidesItselfBeforeTheCallersCallback) {
  // The controller from SetUp was made before the two stubs existed, so it is replaced by one made
  // after them. The frame between lets the old one go first.
  engine::Destroy(&controller->gameObject());
  Frame();
  auto& noMoney = AddWindow<test::NoMoneyStub>("NoMoney");
  auto& storeWindow = AddWindow<test::StoreStub>("Store");
  game::UIController& scene = MakeController();
  game::PlayerProfile::Set(std::make_unique<game::PlayerProfile>());

  bool popupHiddenFirst = false;
  int finished = 0;
  scene.ShowNoMoneyPopup(game::NotEnoughMoneyScreenUIParameters::Mode::PremiumCurrency, [&] {
    ++finished;
    // Reads the store's state at the moment of the call, so it is true only if the store had begun
    // to hide by then.
    popupHiddenFirst = !storeWindow.IsShowed();
  });
  Settle();
  auto* record = dynamic_cast<game::NotEnoughMoneyScreenUIParameters*>(noMoney.parameters.get());
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(game::NotEnoughMoneyScreenUIParameters::Mode::PremiumCurrency, record->mode);
  EXPECT_FALSE(record->isStoreEnabled) << "no level played yet";

  // Called directly, as a button would. It opens the store even though isStoreEnabled is false, so
  // that flag does not guard the callback itself.
  record->onGoStore();
  EXPECT_FALSE(noMoney.IsShowed());
  Settle();
  EXPECT_FALSE(noMoney.IsActive());
  EXPECT_TRUE(storeWindow.IsShowed());
  auto* store = dynamic_cast<game::StoreScreenUIParameters*>(storeWindow.parameters.get());
  ASSERT_NE(nullptr, store);
  store->onFinish();
  EXPECT_EQ(1, finished);
  EXPECT_TRUE(popupHiddenFirst) << "the store's hide comes before the caller's callback";
  EXPECT_EQ(nullptr, scene.CurrentUI()) << "popups leave the current screen alone";
  // The profile was set by this test and not by SetUp, so it is removed here.
  game::PlayerProfile::Set(nullptr);
}

// Stands in for the recording controller: what the flow opens that this scene has no window for.
class ForwardedWindows final : public game::IWindowController {
 public:
  // Keeps only which window was asked for; the parameters and the flag are ignored.
  void ChangeScreenUITo(game::EWindow window, std::shared_ptr<game::UIWindowParameters>, bool) override {
    screens.push_back(window);
  }
  void Show(game::EWindow window, std::shared_ptr<game::UIWindowParameters>) override { popups.push_back(window); }
  std::vector<game::EWindow> screens;
  std::vector<game::EWindow> popups;
};

TEST_F(UIControllerTest, TheFlowOpensRealWindowsAndHandsTheRestToTheControllerBefore) {
  engine::Destroy(&controller->gameObject());
  Frame();
  ForwardedWindows before;
  // Must be current before MakeController runs, because the new controller takes its place,
  // forwards to it and puts it back when destroyed.
  game::IWindowController::SetCurrent(&before);
  auto& start = AddWindow<test::StartScreenStub>("Start");
  game::UIController& scene = MakeController();
  EXPECT_EQ(&scene, game::IWindowController::Current());

  auto parameters = Named("start");
  game::IWindowController::Current()->ChangeScreenUITo(game::EWindow::StartScreenUI, parameters, false);
  Settle();
  EXPECT_EQ(&start, scene.CurrentUI());
  EXPECT_EQ("start", start.ParametersName());
  EXPECT_TRUE(before.screens.empty());

  // Neither window exists in this scene, so both requests are forwarded. The screen request also
  // hides the real start screen and leaves no current one, while the popup request only goes to
  // the popups list.
  game::IWindowController::Current()->ChangeScreenUITo(game::EWindow::CountdownScreenUI, nullptr, false);
  game::IWindowController::Current()->Show(game::EWindow::LevelCompletedUI, nullptr);
  Settle();
  EXPECT_EQ(std::vector<game::EWindow>{game::EWindow::CountdownScreenUI}, before.screens);
  EXPECT_EQ(std::vector<game::EWindow>{game::EWindow::LevelCompletedUI}, before.popups);
  EXPECT_EQ(nullptr, scene.CurrentUI()) << "the real screen gives way to the stand-in's";
  EXPECT_FALSE(start.IsActive());

  engine::Destroy(&scene.gameObject());
  Frame();
  EXPECT_EQ(&before, game::IWindowController::Current());
  game::IWindowController::SetCurrent(nullptr);
}

TEST_F(UIControllerTest, AScreenDestroyedWhileTheOldOneHidesIsNotShown) {
  controller->ChangeScreenUITo<test::ScreenA>(nullptr, false);
  Settle();
  controller->ChangeScreenUITo<test::ScreenB>(nullptr, false);
  // The switch to B is still waiting for A's hide. When the hide ends the target is gone, so the
  // change is given up and A stays current although it is inactive.
  engine::Destroy(&b->gameObject());
  Settle();
  EXPECT_FALSE(a->IsActive());
  EXPECT_EQ(a, controller->CurrentUI()) << "nothing switched to a destroyed window";
}

}  // namespace
