#pragma once
// The countdown before a race: 3, 2, 1, go, played by its animator. Its "Showing" state is the
// short fade in, so the window counts as shown almost at once and the race HUD's change hides it;
// the digits run on in the state after it, and "go" stays up until the window hides.
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class CountdownScreenUI : public UIAnimatedWindowBase {
 public:
  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
  }
};

}  // namespace game
