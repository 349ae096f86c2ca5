/*
 * Stores a new selection before applying the look and raising OnSelected, so listeners read the
 * new state; SetSelected alone changes the look and leaves isSelected as it was.
 */
#include "game/ui/widgets/selectable_button.h"

#include "engine/core/game_object.h"

namespace game {

void SelectableButton::SetIsSelected(bool value) {
  if (value == isSelected) return;
  isSelected = value;
  SetSelected(value);
  OnSelected.Invoke(this, value);
}

void SelectableButton::SetSelected(bool isOn) {
  if (selectedObj) selectedObj->gameObject().SetActive(isOn);
  if (unselectedObj) unselectedObj->gameObject().SetActive(!isOn);
}

void SelectableButton::OnClick() {
  AnimatedButton::OnClick();
  OnClicked.Invoke(this);
}

}  // namespace game
