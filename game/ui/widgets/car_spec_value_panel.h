#pragma once
// A car's three specs as bars and numbers: each bar shows the spec's current value against the
// best value any car reaches at its last tier, so cars compare at a glance (store, garage, the
// car reveal).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text_label.h"
#include "framework/ui/rect_progress_bar.h"
#include "game/data/types/spec.h"

namespace game {

class CarSpecValuePanel : public engine::Component {
 public:
  struct SpecViewsPair {
    game::Spec Spec = game::Spec::Handling;
    engine::Ref<framework::RectProgressBar> ValueBar;
    engine::Ref<engine::TextLabel> ValueText;

    template <class V>
    void visit(V& v) {
      v("Spec", Spec);
      v("ValueBar", ValueBar);
      v("ValueText", ValueText);
    }
  };

  static constexpr float kBarAnimationSeconds = 1.0f;

  // Bars animate to the car's current values over a second; texts show them at once.
  void SetCar(int carId);

  // `value` of `maxForAll` on a 0..1 bar; 0 when no car has a positive value to compare with.
  static float SpecBarFraction(int value, int maxForAll);

  std::vector<SpecViewsPair>& SpecBars() { return specBars; }

  template <class V>
  void visit(V& v) {
    v("specBars", specBars);
  }

 private:
  std::vector<SpecViewsPair> specBars;
};

}  // namespace game
