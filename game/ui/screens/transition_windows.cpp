/*
 * Hands the delayed operation from the window parameters to two covering windows, the level
 * transition and the location transition. They differ in how they treat a record of the wrong
 * type, and only the location window moves itself to the front when shown.
 */
#include "engine/core/game_object.h"
#include "game/ui/screens/level_transition_window_ui.h"
#include "game/ui/screens/location_transition_screen_ui.h"

namespace game {

void LevelTransitionWindowUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  // A null record or one of another type leaves the current operation as it was.
  if (auto* record = dynamic_cast<LevelTransitionWindowUIParameters*>(parameters.get())) SetOperation(record->delayedOperation);
}

void LocationTransitionScreenUI::Show(std::shared_ptr<UIWindowParameters> parameters) {
  // The last sibling is drawn on top of the others under the same parent, so the cover hides them.
  transform().SetAsLastSibling();
  CoveringWindow::Show(std::move(parameters));
}

void LocationTransitionScreenUI::ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) {
  windowParameters = std::dynamic_pointer_cast<LocationTransitionScreenUIParameters>(parameters);
  SetOperation(windowParameters ? windowParameters->delayedOperation : nullptr);
}

}  // namespace game
