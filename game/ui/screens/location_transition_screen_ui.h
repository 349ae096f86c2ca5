#pragma once
// The twin of the level cover, drawn above every window; it keeps its record only until the
// operation has been started.
#include "game/ui/location_transition_screen_ui_parameters.h"
#include "game/ui/screens/covering_window.h"

namespace game {

class LocationTransitionScreenUI : public CoveringWindow {
 public:
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
  }

 protected:
  void OnOperationStarted() override { windowParameters = nullptr; }

 private:
  std::shared_ptr<LocationTransitionScreenUIParameters> windowParameters;
};

}  // namespace game
