/*
 * Turns a button's Clicked into SetSelectionIndex with that button's position, which updates the
 * buttons and then raises OnSelectionChange once.
 */
#include "game/ui/widgets/switch_buttons_group.h"

namespace game {

void SwitchButtonsGroup::OnCreate() {
  clickHandlers_.clear();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    engine::Ref<SwitchButtonsGroup> self = this;
    framework::GameEvent<>::Handler handler = [self, index] {
      if (self) self->SetSelectionIndex(index);
    };
    if (buttons[i]) buttons[i]->Clicked.Subscribe(handler);
    // Stored for a null button too, so that clickHandlers_[i] still belongs to buttons[i] when
    // OnDestroy unsubscribes.
    clickHandlers_.push_back(handler);
  }
}

void SwitchButtonsGroup::OnDestroy() {
  for (size_t i = 0; i < buttons.size() && i < clickHandlers_.size(); ++i)
    if (buttons[i]) buttons[i]->Clicked.Unsubscribe(clickHandlers_[i]);
  clickHandlers_.clear();
}

void SwitchButtonsGroup::SetSelectionIndex(int index) {
  if (index == selectionIndex) return;
  SetSelectionForced(index);
  OnSelectionChange.Invoke(index);
}

void SwitchButtonsGroup::SetSelectionForced(int index) {
  // Stored before the buttons change, so an OnSelected listener reads the new index; an index
  // outside the row leaves the buttons unselected.
  selectionIndex = index;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->SetIsSelected(static_cast<int>(i) == index);
}

}  // namespace game
