/*
 * Passes the inner button's click on as OnClick without touching isOn_; SetToggle stores the state
 * and plays its animation even when the state is unchanged.
 */
#include "game/ui/widgets/toggle_animated.h"

namespace game {

void ToggleAnimated::OnCreate() {
  if (clickBtn) clickBtn->Clicked.Subscribe({this, &ToggleAnimated::ForwardClick});
}

void ToggleAnimated::OnDestroy() {
  if (clickBtn) clickBtn->Clicked.Unsubscribe({this, &ToggleAnimated::ForwardClick});
}

void ToggleAnimated::SetToggle(bool isOn) {
  isOn_ = isOn;
  if (anim) anim->Play(isOn ? onAnimName : offAnimName, 0);
}

}  // namespace game
