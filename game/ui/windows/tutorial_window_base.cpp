/*
 * Shows a tutorial overlay through UIController until the profile counts it as completed, and
 * destroys the overlay once its hide has ended.
 */
#include "game/ui/windows/tutorial_window_base.h"

#include "engine/core/game_object.h"
#include "game/data/profile/player_profile.h"
#include "game/ui/windows/ui_controller.h"

namespace game {

void TutorialWindowBase::HiddenCallback() {
  UIAnimatedWindowBase::HiddenCallback();
  // Comes after the base call, which still needs the object to switch it off and run the hide
  // callback.
  engine::Destroy(&gameObject());
}

std::string_view GetTutorialWindowName(ETutorialType type) {
  switch (type) {
    case ETutorialType::SwipeToMoveTutorial: return "SwipeToMoveTutorialUI";
  }
  return {};
}

void ShowIfNotCompleted(ETutorialType type) {
  PlayerProfile* profile = PlayerProfile::Current();
  UIController* controller = UIController::Current();
  // With no profile or controller nothing is recorded, so a later call can still show the
  // tutorial.
  if (profile == nullptr || controller == nullptr || profile->IsTutorialCompleted(type)) return;
  controller->ShowTutorial(type);
  profile->OnTutorialShowed(type);
}

}  // namespace game
