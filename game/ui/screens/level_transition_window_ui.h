#pragma once
// The cover shown over the current screen while the level changes.
#include "game/ui/level_transition_window_ui_parameters.h"
#include "game/ui/screens/covering_window.h"

namespace game {

class LevelTransitionWindowUI : public CoveringWindow {
 public:
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
  }
};

}  // namespace game
