// The game's flow with the post-race windows of the main UI (the recording stand-in answers for
// the others, the pit stop's upgrade screen among them): a race ends in the level-completed
// window, which counts the reward in, the progress and chest windows are answered as a player would, and the rewards are
// in the saved profile when the next level is loaded.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/text_label.h"
#include "game/ui/main/main_ui.h"
#include "game/ui/rewards/level_completed_ui.h"
#include "game/ui/rewards/unlock_chest_screen_ui.h"
#include "game/ui/rewards/unlock_progress_screen_ui.h"
#include "game/ui/windows/ui_controller.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

class PostRaceWindowsTest : public test::RaceFlowTest {};

TEST_F(PostRaceWindowsTest, ARaceEndsInTheCountUpAndItsRewardsAreSaved) {
  rewards().CurrencyRewardByPlayerPlace = {300, 200, 100};
  StartFlow(0);
  game::RegisterMainUiComponents();
  const std::string_view postRaceWindows[] = {"UI/Windows/LevelCompletedUI", "UI/Windows/UnlockProgressScreenUI",
                                             "UI/Windows/UnlockChestScreenUI"};
  game::BuildMainUi(postRaceWindows);
  game::UIController& ui = *game::UIController::Current();
  auto* completed = ui.GetWindow<game::LevelCompletedUI>();
  auto* progress = ui.GetWindow<game::UnlockProgressScreenUI>();
  auto* chests = ui.GetWindow<game::UnlockChestScreenUI>();
  ASSERT_TRUE(completed != nullptr && progress != nullptr && chests != nullptr);
  StartRace();

  int income = 0;
  int placeReward = 0;
  auto incoming = game::The::EventManager().PlayerCurrencyIncoming.Subscribe([&](int, int amount, game::ECurrencyIncomeSource source) {
    income += amount;
    if (source == game::ECurrencyIncomeSource::LevelCompletion) placeReward += amount;
  });
  const int before = profile().CurrencyAmount();
  const int loadedBefore = loadedCount;
  game::Level::Current()->SetPlayerCarPlaceInRace(2);
  game::The::EventManager().PlayerFinished.Invoke();

  ASSERT_TRUE(RunUntil([&] { return completed->IsActive(); })) << "the race ends in the level-completed window";
  const engine::TextLabel& balance = *completed->transform().Find("SafeArea/Counter/Value")->gameObject().GetComponent<engine::TextLabel>();
  EXPECT_EQ(std::to_string(before), balance.text()) << "the balance before the reward";
  EXPECT_EQ(200, placeReward) << "the place's reward is already in the profile";
  ASSERT_TRUE(RunUntil([&] { return completed->finishing(); }, 3.0));
  RunUntil([] { return false; }, 0.5);
  const int halfway = std::stoi(balance.text());
  EXPECT_GT(halfway, before);
  EXPECT_LT(halfway, before + 200) << "counting up";
  RunUntil([] { return false; }, 0.6);
  EXPECT_EQ(std::to_string(before + 200), balance.text());

  // A player turns the item down and takes the free chest.
  bool chestOpened = false;
  ASSERT_TRUE(RunUntil([&] {
    if (progress->IsShowed() && progress->unlockPanelShown()) progress->NoThanks();
    if (chests->IsShowed() && !chestOpened) {
      chestOpened = true;
      for (const auto& chest : chests->chestItems()) {
        if (!chest || !chest->gameObject().activeSelf()) continue;
        engine::PointerEventData tap;
        chest->transform().Find("Free")->gameObject().GetComponent<framework::AnimatedButton>()->OnPointerClick(tap);
        break;
      }
      chests->Finish();
    }
    return loadedCount > loadedBefore;
  }, 60.0)) << "the chain reached the next level";
  game::The::EventManager().PlayerCurrencyIncoming.Unsubscribe(incoming);

  EXPECT_EQ(before + income, profile().CurrencyAmount());
  EXPECT_EQ(profile().CurrencyAmount(), SavedProfile()["m_CurrencyAmount"]) << "the rewards are saved";
  EXPECT_EQ(SavedProfile()["m_PlayedLevelsCount"], 1);
}

}  // namespace
