/*
 * Presses the game over window's next button and checks that the level transition is opened once
 * per showing, after the click animation. A recording controller notes the openings instead of
 * showing a real transition window.
 */
#include <gtest/gtest.h>

#include "game/ui/recording_window_controller.h"
#include "game/ui/screens/game_over_screen_ui.h"
#include "tests/game/ui/screens/screens_fixture.h"

namespace {

class GameOverScreenTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    recording = std::make_unique<game::RecordingWindowController>(false);
    gameOver = &AddShippedWindow<game::GameOverScreenUI>("GameOverScreenUI");
    controller = &MakeController();
  }
  void TearDown() override {
    // The base goes first, so the recording controller is still there while the windows are taken
    // down.
    ScreensTest::TearDown();
    recording.reset();
  }

  std::unique_ptr<game::RecordingWindowController> recording;  // takes the transition: no cover in this scene
  game::GameOverScreenUI* gameOver = nullptr;
  game::UIController* controller = nullptr;
};

TEST_F(GameOverScreenTest, NextTurnsInputOffAndChangesTheLevelOnceItsClickHasPlayed) {
  controller->ChangeScreenUITo(game::EWindow::GameOverScreenUI, nullptr, false);
  Settle();
  ASSERT_TRUE(gameOver->IsShowed());
  const auto& next = Child(*gameOver, "Safe/Panel/Next");
  auto* button = next.GetComponent<framework::AnimatedButton>();
  engine::PointerEventData data;
  // Called on the button directly, past the input system; the second call below thus reaches it
  // although the window's input is already off.
  button->OnPointerClick(data);
  EXPECT_FALSE(InputOn(*gameOver)) << "input off at the click";
  EXPECT_TRUE(recording->openings().empty()) << "the level changes only after the click animation";
  button->OnPointerClick(data);  // a second press before the animation ends
  Settle();
  EXPECT_EQ(std::vector<std::string_view>{"LevelTransitionWindowUI"}, recording->OpenedWindowNames());

  controller->ChangeScreenUITo(gameOver, nullptr, true);
  Settle();
  // Clears the first showing's opening so that the count below belongs to the second. The real
  // touch that follows also needs the window's input to be on again.
  recording->ClearRecord();
  TapOn(next);
  Settle();
  EXPECT_EQ(1u, recording->openings().size()) << "once per showing, again in the next";
}

}  // namespace
