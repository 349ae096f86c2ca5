// The developer menu over the game's flow on the shipped levels: the open gesture and Escape, the
// freeze, grants reaching the save, race actions guarded by a running race, the level and boss
// jumps, and the pages drawn by ImGui with no renderer.
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/devui/dev_ui.h"
#include "framework/update/update_layers_manager.h"
#include "game/data/the.h"
#include "game/devtools/debug_menu_ui.h"
#include "game/devtools/fps_indicator_widget.h"
#include "game/devtools/logger.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/bots_number_on_level_calculation_utility.h"
#include "game/flow/level/game_utils.h"
#include "game/flow/level/level_changer.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

using game::EDebugMenuPage;

// Runs the developer menu over a live race flow, either by calling the methods behind its buttons
// or by queueing touches and keys that take effect in the next frame. What a button did is judged
// from outside: the saved profile, the engine's time scale, the pause of the Common layer, the
// number of loaded levels. An open menu stops game time, so a test has to close it, directly or
// through an action that does, before it waits for the race or a level load to progress.
class DebugMenuTest : public test::RaceFlowTest {
 protected:
  void TearDown() override {
    engine::DevUi::DestroyContext();
    // The flag is static and outlives the menu, so a test that ends between opening the boss page
    // and picking a boss would pass it on to the next test.
    game::BossLevelSelectorDebugMenu::WaitForLevelSelection = false;
    test::RaceFlowTest::TearDown();
  }

  // Creates the menu on the first call and returns the same component afterwards. Tests that rely
  // on gestures call it and play one frame before sending input, so the component is already there
  // when the events arrive.
  game::DebugMenuUI& Menu() {
    if (menu == nullptr) menu = engine::GameObject::Create("DebugMenu")->AddComponent<game::DebugMenuUI>();
    return *menu;
  }

  // `count` fingers go down in the next frame (and stay).
  void TouchDown(int count) {
    for (int i = 0; i < count; ++i)
      input.Add(engine::Time::unscaledTime(), engine::InputEvent::FingerDown(100 + fingers + i, {100.0f + 50.0f * i, 500.0f}));
    fingers += count;
    Frame(kFrame);
  }
  // Lifts the ids handed out so far and starts the numbering again at 100, so a later TouchDown
  // begins with a new first finger.
  void TouchUpAll() {
    for (int i = 0; i < fingers; ++i) input.Add(engine::Time::unscaledTime(), engine::InputEvent::FingerUp(100 + i, {100.0f, 500.0f}));
    fingers = 0;
    Frame(kFrame);
  }
  void PressEscape() {
    // Press and release carry the same time and are played in one frame, so one call is one press
    // and nothing stays held for the next.
    input.Add(engine::Time::unscaledTime(), engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    input.Add(engine::Time::unscaledTime(), engine::InputEvent::KeyUp(engine::KeyCode::Escape));
    Frame(kFrame);
  }
  bool CommonPaused() const {
    return framework::UpdateLayersManager::Instance()->GetUpdaterForLayer(framework::EUpdateLayer::Common).IsPaused();
  }
  // Must be called straight after the selection: it takes the count of loaded levels itself, so a
  // load that came before the call would not be noticed. The index is compared after the load,
  // when the profile holds the new level.
  bool JumpedToLevel(int index) {
    const int before = loadedCount;
    return RunUntil([&] { return loadedCount > before; }) && profile().CurrentLevelIndex() == index;
  }

  game::DebugMenuUI* menu = nullptr;
  int fingers = 0;
};

TEST_F(DebugMenuTest, FourTouchesOpenTheMainPageAndEscapeGoesBackThenClosesAndUnfreezes) {
  StartFlow(0);
  StartRace();
  Menu();
  Frame(kFrame);

  TouchDown(3);
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::None) << "three fingers do nothing";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // One more finger joins the three still held, which makes four on the screen at once.
  TouchDown(1);
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::Main);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(CommonPaused());
  // Holding the gesture is not a new gesture; otherwise the menu would flicker open and shut with
  // each frame.
  Frames(5);
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::Main) << "holding the fingers does not close it again";
  TouchUpAll();

  const double frozenAt = engine::Time::time();
  Frames(10);
  EXPECT_EQ(engine::Time::time(), frozenAt) << "game time stands while the menu is open";

  for (EDebugMenuPage nested : {EDebugMenuPage::LevelSelector, EDebugMenuPage::BossLevelSelector, EDebugMenuPage::Optimization}) {
    // The nested page is set directly, so every round of the loop starts from the main page left
    // by the previous Escape.
    Menu().SetActiveMenu(nested);
    PressEscape();
    EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::Main) << "Escape on a nested page returns to the main page";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  }
  PressEscape();
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::None);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(CommonPaused());
  Frame(kFrame);
  EXPECT_GT(engine::Time::time(), frozenAt);

  Menu().ToggleDebugMenu();
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::Main) << "the toggle button opens";
  Menu().ToggleDebugMenu();
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::None) << "and closes the main page";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DebugMenuTest, EachGrantReachesTheSavedProfile) {
  StartFlow(0);
  struct Case {
    const char* name;
    std::function<void(game::DebugMenuUI&)> press;
    std::function<int(const engine::Json&)> saved;
    int grant;
  };
  const Case cases[] = {
      {"coins", [](game::DebugMenuUI& m) { m.AddInGameCurrency(); }, [](const engine::Json& j) { return j.value("m_CurrencyAmount", 0); }, 1000},
      {"gems", [](game::DebugMenuUI& m) { m.AddInGamePremiumCurrency(); },
       [](const engine::Json& j) { return j.value("m_PremiumCurrencyAmount", 0); }, 10},
      {"pass xp", [](game::DebugMenuUI& m) { m.AddPassXP(); },
       [](const engine::Json& j) { return j["battlePassData"].value("CurrentExperience", 0); }, 100},
  };
  for (const Case& c : cases) {
    // Both readings come from the stored record, not from the profile in memory, so a grant that
    // is never saved fails.
    const int before = c.saved(SavedProfile());
    c.press(Menu());
    EXPECT_EQ(c.saved(SavedProfile()), before + c.grant) << c.name;
  }
}

TEST_F(DebugMenuTest, RaceActionsDoNothingWithoutARunningUnfinishedRaceAndFinishPaysOnce) {
  // Set before the flow starts; the first number, 300, is the prize for first place.
  rewards().CurrencyRewardByPlayerPlace = {300, 200, 100};
  StartFlow(0);
  // The start screen: no race runs yet.
  ASSERT_TRUE(RunUntil([] { return game::The::PlayerCar() != nullptr; }));
  const int loadedBefore = loadedCount;
  Menu().ToggleDebugMenu();
  Menu().RespawnPlayerCar();
  Menu().CompleteActiveLevel();
  Menu().CompleteAndWinActiveLevel();
  // A completed race closes the menu, as the second half of the test shows, so the page still
  // being open is the sign that the three calls were ignored.
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::Main) << "nothing finished, the menu stays";
  // The race could not get going with the menu open, since game time is stopped.
  Menu().CloseDebugMenu();

  StartRace();
  const int coinsBefore = profile().CurrencyAmount();
  Menu().ToggleDebugMenu();
  Menu().CompleteAndWinActiveLevel();
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::None) << "the finish closes the menu";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The race is finished now, so these calls must fall through. A second payout would show as 600
  // instead of 300 in the final check.
  Menu().CompleteAndWinActiveLevel();
  Menu().CompleteActiveLevel();
  Menu().RespawnPlayerCar();
  // Waiting for the next level gives the finish sequence time to pay before the coins are
  // compared.
  ASSERT_TRUE(RunUntil([&] { return loadedCount > loadedBefore; }));
  EXPECT_EQ(profile().CurrencyAmount(), coinsBefore + 300) << "first place paid once";
}

TEST_F(DebugMenuTest, TheLevelListJumpsToTheChosenLevelWithItsCars) {
  StartFlow(0);
  StartRace();
  game::LevelSelectorDebugMenu& levels = Menu().levelSelectorMenu();
  ASSERT_EQ(static_cast<int>(levels.levelButtons().size()), game::The::LevelsConfig().LevelsCount());
  // Labels count from 1 while Select takes the index: "[1]" is level 0, and the target 2 below is
  // the button marked 3.
  EXPECT_EQ(levels.levelButtons()[0], "[1] " + game::The::LevelsConfig().GetLevelConfigByIndex(0).levelPrefabName);

  const int target = 2;
  Menu().ToggleDebugMenu();
  Menu().OpenLevelSelectorMenu();
  levels.Select(target);
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::None);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(JumpedToLevel(target));
  EXPECT_EQ(game::The::LevelChanger().CurrentLevelIndex(), target);
  const auto& cars = game::GameUtils::GetAllCarsInRace();
  ASSERT_FALSE(cars.empty());
  for (const auto& car : cars) {
    // The check for existence comes before the dereference, since an entry left over from the
    // previous level could point to a car that is gone.
    ASSERT_TRUE(car) << "every car of the list exists";
    EXPECT_TRUE(car->gameObject().activeInHierarchy());
  }
  // The player's car is the last of the list. The cast brings both pointers to the same type for
  // the comparison.
  EXPECT_EQ(cars.back().get(), static_cast<game::CarActor*>(game::The::PlayerCar()));
  // Starting a race shows that the level reached by the jump is playable and not merely loaded.
  StartRace();
}

TEST_F(DebugMenuTest, ACustomBossPickWaitsForTheLevelThatIsThenPlayedAsTheBossLevel) {
  rewards().Bosses = {{game::EBoss::ElDiablo, 3, 500, 20}, {game::EBoss::Chen, 3, 700, 30}};
  StartFlow(0);
  StartRace();
  game::BossLevelSelectorDebugMenu& bosses = Menu().bossLevelSelectorMenu();
  ASSERT_GE(bosses.bossButtons().size(), 2u);

  Menu().ToggleDebugMenu();
  Menu().OpenBossCustomLevelSelectorMenu();
  EXPECT_TRUE(game::BossLevelSelectorDebugMenu::WaitForLevelSelection);
  const int loadedBefore = loadedCount;
  // The second boss is picked: index 1 differs from the default-looking 0, so the last check can
  // tell the choice from no choice.
  bosses.Select(1);
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::LevelSelector) << "the level list follows the boss pick";
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game runs while the level is chosen";
  EXPECT_FALSE(game::BossLevelSelectorDebugMenu::WaitForLevelSelection);
  // Thirty frames with time running are enough for a wrongly started jump to show in the count.
  Frames(30);
  EXPECT_EQ(loadedCount, loadedBefore) << "no jump at the boss pick";

  const int level = 1;
  // The level is confirmed as an ordinary one, so the boss status after the jump can come from the
  // pick alone.
  ASSERT_FALSE(game::The::LevelsConfig().GetLevelConfigByIndex(level).bossLevel);
  Menu().levelSelectorMenu().Select(level);
  EXPECT_EQ(Menu().activeMenu(), EDebugMenuPage::None);
  ASSERT_TRUE(JumpedToLevel(level));
  EXPECT_TRUE(game::BossFightHelper::IsBossLevel());
  EXPECT_EQ(game::BossFightHelper::CurrentBossIndex(), 1);
}

TEST_F(DebugMenuTest, TierChangesStopAtTheFirstAndLastTier) {
  StartFlow(0);
  ASSERT_TRUE(RunUntil([] { return game::The::PlayerCar() != nullptr; }));
  const game::Car* car = game::The::CarsBank().GetItemT(profile().SelectedCarID());
  ASSERT_NE(car, nullptr);
  // A reference, so the checks below see what the menu changes in the profile without fetching the
  // state again.
  game::CarUpgradeState& state = profile().CarUpgradeData().GetCarUpgradeState(car->ID());
  Menu().DowngradePlayerCarTier();
  EXPECT_EQ(state.carTier, 0) << "tier-down at tier 0 does nothing";
  // Given a value other than 0, so that the reset by the tier-up can be seen.
  state.maxSpeedLevel = 2;
  Menu().UpgradePlayerCarTier();
  // A car with a single tier has nowhere to go up, so the reset is checked just for cars with
  // more.
  if (car->TierCount() > 1) {
    EXPECT_EQ(state.carTier, 1);
    EXPECT_EQ(state.maxSpeedLevel, 0) << "spec levels reset";
  }
  // Presses past the end on purpose: with 3 tiers that is 5 more tier-ups, and the state must
  // still stop at index 2.
  for (int i = 0; i < car->TierCount() + 2; ++i) Menu().UpgradePlayerCarTier();
  EXPECT_EQ(state.carTier, car->TierCount() - 1) << "tier-up on the last tier does nothing";
}

TEST_F(DebugMenuTest, SwitchesAndTheirLabels) {
  StartFlow(0);
  game::DebugMenuUI& m = Menu();
  // The starting state is read rather than assumed. The label names what the next press will do,
  // so with bots off it says "Enable Bots".
  const bool botsOff = game::BotsNumberOnLevelCalculationUtility::IsBotsDisabled();
  EXPECT_EQ(m.toggleBotsLabel(), botsOff ? "Enable Bots" : "Disable Bots");
  m.ToggleBots();
  EXPECT_NE(game::BotsNumberOnLevelCalculationUtility::IsBotsDisabled(), botsOff);
  EXPECT_EQ(m.toggleBotsLabel(), botsOff ? "Disable Bots" : "Enable Bots");
  // Toggled back, because the switch is read through a static function and would carry over into
  // later tests.
  m.ToggleBots();

  const bool job = game::The::GlobalGameParameters().UseJobForRoadSliceByDistanceEvaluation;
  m.ToggleJobSystemUsage();
  // job holds the state from before the toggle: if the jobs were on, they are off now and the
  // button offers to enable them.
  EXPECT_EQ(m.toggleJobSystemLabel(), job ? "Enable Job System" : "Disable Job System");

  engine::GameObject* overlays = engine::GameObject::Create("Overlays");
  auto* console = overlays->AddComponent<game::Logger>();
  auto* fps = overlays->AddComponent<game::FPSIndicatorWidget>();
  m.ToggleUI();
  EXPECT_FALSE(console->canvasVisible()) << "the UI toggle hides the diagnostics too";
  EXPECT_FALSE(fps->canvasVisible());
  m.ToggleDebugUI();
  EXPECT_TRUE(console->canvasVisible());
  EXPECT_TRUE(fps->canvasVisible());

  m.SetAccelSlider(1.5f);
  EXPECT_EQ(m.accelText(), "1.5");
  m.SetAccelSlider(1.257f);
  // Values are rounded to two decimals and trailing zeros are dropped: 1.257 gives 1.26, 1.5 stays
  // 1.5 and 300 has no point.
  EXPECT_EQ(m.accelText(), "1.26");
  m.SetSpeedSlider(300.0f);
  EXPECT_EQ(m.speedText(), "300");
}

TEST_F(DebugMenuTest, TheFixedStepStaysWithinItsBounds) {
  StartFlow(0);
  game::OptimizationDebugMenu& page = Menu().optimizationMenu();
  Menu().OpenOptimizationMenu();
  // More presses than the range needs: from 0.04 to 0.015 is 0.025, so any step of 0.000625 or
  // more gets from end to end in 40. The same count going up covers the full range to the other
  // bound.
  for (int i = 0; i < 40; ++i) page.DecreaseFixedTimestep();
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.015f);
  EXPECT_EQ(page.fixedStepValueLabel(), "0.015");
  for (int i = 0; i < 40; ++i) page.IncreaseFixedTimestep();
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.04f);
  EXPECT_EQ(page.fixedStepValueLabel(), "0.04");
  EXPECT_NE(page.deviceStatsLabel().find("Resolution: "), std::string::npos);
  EXPECT_NE(page.deviceStatsLabel().find("\nOS: "), std::string::npos);
}

TEST_F(DebugMenuTest, ThePagesDrawWithoutARendererAndTheLanguageChangeIsLogged) {
  StartFlow(0);
  StartRace();
  Menu();
  Frame(kFrame);
  for (EDebugMenuPage page : {EDebugMenuPage::None, EDebugMenuPage::Main, EDebugMenuPage::LevelSelector,
                              EDebugMenuPage::BossLevelSelector, EDebugMenuPage::Optimization}) {
    Menu().SetActiveMenu(page);
    engine::DevUi::HeadlessFrame(1080.0f, 1920.0f, kFrame);  // a new window shows from its second frame
    engine::DevUi::HeadlessFrame(1080.0f, 1920.0f, kFrame);
    ASSERT_NE(ImGui::GetDrawData(), nullptr);
    // Vertices prove that something was drawn. That holds for None as well, so the closed menu
    // also leaves something on the screen.
    EXPECT_GT(ImGui::GetDrawData()->TotalVtxCount, 0) << static_cast<int>(page);
  }
  Menu().OnLanguageChanged(1);
  EXPECT_TRUE(log.Contains("Language Changed To: <b>Russian</b>"));
  EXPECT_EQ(sdk::publisher::Zunder::CurrentLanguage(), sdk::publisher::ZunderLanguage::Russian);
}

}  // namespace
