#pragma once
// A row of selectable buttons of which one is selected, by index in authored order. A click
// selects its button; re-selecting the current one raises nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/events/game_event.h"
#include "game/ui/widgets/selectable_button.h"

namespace game {

class SwitchButtonsGroup : public engine::Component {
 public:
  framework::GameEvent<int> OnSelectionChange;

  int SelectionIndex() const { return selectionIndex; }
  void SetSelectionIndex(int index);
  // Stores the index and sets every button's selection, without OnSelectionChange.
  void SetSelectionForced(int index);
  void SetButtons(std::vector<engine::Ref<SelectableButton>> list) { buttons = std::move(list); }

  template <class V>
  void visit(V& v) {
    v("buttons", buttons);
    v("selectionIndex", selectionIndex);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<SelectableButton>> buttons;
  std::vector<framework::GameEvent<>::Handler> clickHandlers_;  // one per button, to leave them
  int selectionIndex = 0;
};

}  // namespace game
