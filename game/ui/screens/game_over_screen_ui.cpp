/*
 * Leaving takes two button events in order: the click arms nextClicked_, and the end of the click
 * animation starts the transition. Show resets both flags, so the window can be used again.
 */
#include "game/ui/screens/game_over_screen_ui.h"

#include "game/flow/level/level_setup_utility.h"

namespace game {

void GameOverScreenUI::InitInternal() {
  UIAnimatedWindowBase::InitInternal();
  if (!nextButton) return;
  nextButton->Clicked.Subscribe({this, &GameOverScreenUI::OnNextClicked});
  nextButton->ClickAnimationCompleted.Subscribe({this, &GameOverScreenUI::OnNextClickAnimationCompleted});
}

void GameOverScreenUI::OnDestroy() {
  if (!nextButton) return;
  nextButton->Clicked.Unsubscribe({this, &GameOverScreenUI::OnNextClicked});
  nextButton->ClickAnimationCompleted.Unsubscribe({this, &GameOverScreenUI::OnNextClickAnimationCompleted});
}

void GameOverScreenUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  nextClicked_ = false;
  finished_ = false;
  UIAnimatedWindowBase::Show(std::move(parameters));
}

void GameOverScreenUI::OnNextClicked() {
  // Input goes off at the click, so nothing else in the window can be pressed while the animation
  // plays.
  DisableWindowInput();
  nextClicked_ = true;
}

void GameOverScreenUI::OnNextClickAnimationCompleted() {
  // An animation end without a click in this showing, or a second one, is ignored.
  if (!nextClicked_ || finished_) return;
  finished_ = true;
  LevelSetupUtility::PerformLevelTransition();
}

}  // namespace game
