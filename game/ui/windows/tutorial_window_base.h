#pragma once
// A tutorial overlay: made from its template on first request, gone after its first hide.
#include "game/data/types/tutorial_type.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class TutorialWindowBase : public UIAnimatedWindowBase {
 public:
  void HiddenCallback() override;
};

// The overlay template's name under "UI/Tutorials/"; empty for a type without one.
std::string_view GetTutorialWindowName(ETutorialType type);
// Shows the overlay once in the player's life: recorded (and saved) when first shown.
void ShowIfNotCompleted(ETutorialType type);

}  // namespace game
