// The windows in the game's flow: over the set-up level the start screen is the current screen, a
// touch on it opens the countdown and, 3.5 s later, the race with its screen; the countdown is gone.
#include <gtest/gtest.h>

#include "game/flow/level/start_screen.h"
#include "game/ui/main/main_ui.h"
#include "game/ui/screens/countdown_screen_ui.h"
#include "game/ui/screens/start_screen_ui.h"
#include "game/ui/windows/ui_controller.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

class ScreensFlowTest : public test::RaceFlowTest {};

TEST_F(ScreensFlowTest, ATouchOnTheStartScreenStartsTheCountdownAndTheRace) {
  StartFlow();
  windows->SetAnswerWithDefaultButton(false);  // the stand-in answers nothing: the real windows must
  game::RegisterMainUiComponents();
  game::BuildMainUi();
  game::UIController* ui = game::UIController::Current();
  ASSERT_NE(nullptr, ui);
  game::ShowStartScreenUI();
  ASSERT_TRUE(RunUntil([&] { return ui->CurrentUI() != nullptr && ui->CurrentUI()->IsShowed(); }, 2.0));
  ASSERT_EQ(ui->GetWindow<game::StartScreenUI>(), ui->CurrentUI());
  Frames(60, kFrame);
  EXPECT_NE(game::ERacePhase::Racing, game::RacePhase::Current()) << "no race without a touch";

  const engine::Vector2 centre{540.0f, 960.0f};
  input.Add(engine::Time::unscaledTime(), engine::InputEvent::FingerDown(1, centre));
  Frame(kFrame);
  EXPECT_EQ(game::ERacePhase::Countdown, game::RacePhase::Current()) << "the countdown starts at touch-down";
  input.Add(engine::Time::unscaledTime(), engine::InputEvent::FingerUp(1, centre));
  auto* countdown = ui->GetWindow<game::CountdownScreenUI>();
  EXPECT_TRUE(RunUntil([&] { return ui->CurrentUI() == countdown; }, 0.5)) << "once the start screen has hidden";

  ASSERT_TRUE(RunUntil([] { return game::RacePhase::Current() == game::ERacePhase::Racing; }, 4.0));
  Frames(30, kFrame);
  EXPECT_FALSE(countdown->IsActive()) << "the race screen's change hid the countdown";
  EXPECT_EQ(ui->GetWindow("GameplayScreenUI"), ui->CurrentUI()) << "the race screen follows it";
}

}  // namespace
