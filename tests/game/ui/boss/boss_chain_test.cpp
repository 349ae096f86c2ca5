// The boss windows in the game's post-race chain on the shipped levels: the flow opens them for
// real through the UI root, every other window goes to the recording stand-in. A won boss race
// runs the boss-won window and the ladder, then the chain goes on; a lost one runs the lost
// window the tuning's fail mode picks, to a retry or past the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/ui/animated_button.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/ui/boss/boss_level_completed_ui.h"
#include "game/ui/boss/boss_level_failed_ui.h"
#include "game/ui/boss/boss_level_failed_ui_no_reward.h"
#include "game/ui/boss/boss_map_screen_ui.h"
#include "game/ui/main/main_ui.h"
#include "game/ui/windows/ui_controller.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

using game::BossFightHelper;
using game::EBossFailMode;

// BuildMainUi gets this list in StartBossRace, so a window that Window<T>() is meant to find needs
// its path here. A missing one shows up as the helper's exception, not as a failed expectation.
constexpr std::string_view kBossWindows[] = {"UI/Windows/BossLevelCompletedUI", "UI/Windows/BossMapScreenUI",
                                             "UI/Windows/BossLevelFailedUI", "UI/Windows/BossLevelFailedUINoReward",
                                             "UI/Windows/BossUnlockScreenUI"};

// A test calls StartBossRace once, then Finish with a place, and then waits for windows or for the
// next level. Window<T>() works only after StartBossRace, because that is where the UI root is
// built.
class BossChainTest : public test::RaceFlowTest {
 protected:
  // The UI root goes before the base fixture takes down the rest. The check covers a test that
  // stopped before BuildMainUi ran, when the reference is still empty.
  void TearDown() override {
    if (uiRoot) engine::Destroy(uiRoot.get());
    RaceFlowTest::TearDown();
  }

  // The first boss fight on its level, the boss windows standing in the UI root.
  void StartBossRace(EBossFailMode failMode) {
    rewards().BossFailMode = failMode;
    game::PlayerProfile::Load();
    // The order matters: the boss level is prepared before the flow starts on it, and the UI root
    // is built before the race runs, so the windows exist by the time Finish raises the event.
    BossFightHelper::PrepareForBossLevel();
    StartFlow(BossFightHelper::GetLevelIndexForBoss(game::EBoss::ElDiablo));
    game::RegisterMainUiComponents();
    uiRoot = game::BuildMainUi(kBossWindows);
    StartRace();
  }

  template <class T>
  T& Window() {
    // It throws because a function that returns a reference cannot use the ASSERT macros, which
    // need a void return. GoogleTest reports the exception as a failure of the running test.
    T* window = game::UIController::Current()->GetWindow<T>();
    if (window == nullptr) throw std::runtime_error("no boss window in the UI root");
    return *window;
  }

  // The window record is cleared and the load count noted before the event is raised, so
  // Recorded() and NextLevelLoaded() see only what this finish caused. The place is set first as
  // well, so that it is already there for the event's handlers.
  void Finish(int place) {
    windows->ClearRecord();
    loadedBefore = loadedCount;
    game::Level::Current()->SetPlayerCarPlaceInRace(place);
    game::The::EventManager().PlayerFinished.Invoke();
  }
  // Compares against the count noted in Finish. Without that call loadedBefore would still be 0,
  // and the load of the boss level itself would count as the next one.
  bool NextLevelLoaded() { return RunUntil([&] { return loadedCount > loadedBefore; }); }

  // Calls the button's handler directly, with no pointer position or raycast involved. The path is
  // relative to the window and has to lead to an object that carries an AnimatedButton.
  static void Click(engine::Component& window, const char* path) {
    engine::PointerEventData data;
    window.transform().Find(path)->gameObject().GetComponent<framework::AnimatedButton>()->OnPointerClick(data);
  }
  bool Recorded(const char* name) const {
    const auto names = windows->OpenedWindowNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  engine::Ref<engine::GameObject> uiRoot;
  int loadedBefore = 0;
};

TEST_F(BossChainTest, AWonBossRaceRunsTheBossWonWindowAndTheLadderThenTheChainGoesOn) {
  StartBossRace(EBossFailMode::WithReward);
  // First place is the win; the two losing tests below finish second and third.
  Finish(1);
  auto& won = Window<game::BossLevelCompletedUI>();
  auto& ladder = Window<game::BossMapScreenUI>();
  ASSERT_TRUE(RunUntil([&] { return won.IsShowed(); }));
  EXPECT_FALSE(Recorded("BossLevelCompletedUI")) << "opened for real, not by the stand-in";
  EXPECT_EQ(won.CurrentCurrencyReward(), BossFightHelper::GetBossSettings(0)->CurrencyReward);
  Click(won, "SafeArea/Continue");
  ASSERT_TRUE(RunUntil([&] { return ladder.IsShowed(); }, 5.0)) << "onFinish opens the ladder";
  EXPECT_FALSE(won.IsActive());
  // With one boss passed and eight in the list, the range runs from 0 to 11, which makes 12 items.
  EXPECT_EQ(ladder.List()->SpawnedItems().size(), 12u);
  EXPECT_EQ(ladder.List()->SpawnedItems()[0]->State(), game::BossMapItem::EState::Current) << "the first boss just beaten";
  ASSERT_TRUE(NextLevelLoaded()) << "the ladder's end hands on to the rest of the chain";
  // Either window proves that the chain went on, so the test does not depend on which of them this
  // level brings.
  EXPECT_TRUE(Recorded("UpgradeScreenUI") || Recorded("LevelTransitionWindowUI"));
  EXPECT_FALSE(BossFightHelper::IsBossLevel());
  EXPECT_EQ(BossFightHelper::TotalBossPassedCount(), 1);
  EXPECT_FALSE(log.Contains("Exception"));
}

TEST_F(BossChainTest, ALostBossRaceWithRewardOffersTheAdvertGiveUpAndARetryRacesTheBossAgain) {
  StartBossRace(EBossFailMode::WithReward);
  Finish(2);
  auto& lost = Window<game::BossLevelFailedUI>();
  ASSERT_TRUE(RunUntil([&] { return lost.IsShowed(); }));
  // Both lost windows stand in the UI root, so this shows that the fail mode picked one and left
  // the other closed.
  EXPECT_FALSE(Window<game::BossLevelFailedUINoReward>().IsActive());
  EXPECT_FALSE(Window<game::BossLevelCompletedUI>().IsActive());
  Click(lost, "SafeArea/Retry");
  ASSERT_TRUE(NextLevelLoaded());
  EXPECT_TRUE(BossFightHelper::IsBossLevel()) << "the boss is raced again";
  EXPECT_EQ(BossFightHelper::TotalBossPassedCount(), 0);
  EXPECT_FALSE(Window<game::BossMapScreenUI>().IsActive()) << "no ladder after a loss";
}

TEST_F(BossChainTest, ALostBossRaceWithoutRewardCanBeGivenUpForFree) {
  StartBossRace(EBossFailMode::NoReward);
  Finish(3);
  auto& lost = Window<game::BossLevelFailedUINoReward>();
  ASSERT_TRUE(RunUntil([&] { return lost.IsShowed(); }));
  EXPECT_FALSE(Window<game::BossLevelFailedUI>().IsActive());
  Click(lost, "SafeArea/Skip");
  ASSERT_TRUE(NextLevelLoaded());
  EXPECT_FALSE(BossFightHelper::IsBossLevel()) << "the boss was given up";
  // Giving up counts the boss as passed although the race was lost in third place: the total and
  // the current index both move from 0 to 1.
  EXPECT_EQ(BossFightHelper::TotalBossPassedCount(), 1);
  EXPECT_EQ(BossFightHelper::CurrentBossIndex(), 1);
}

}  // namespace
