#pragma once
// The place over a car ("2nd"), shown while the race runs and the standings know the car.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/text_label.h"
#include "game/ui/hud/car_labels/car_hud_base.h"

namespace game {

class CarPlaceHUD : public CarHUDBase {
 public:
  template <class V>
  void visit(V& v) {
    CarHUDBase::visit(v);
    v("placeLabel", placeLabel);
    v("placeFormat", placeFormat);
  }

 protected:
  // Follows the car, then shows or hides the place.
  void LateUpdate() override;

 private:
  // The car's place, or 0 when none is shown.
  int CurrentPlace() const;

  engine::Ref<engine::TextLabel> placeLabel;
  std::string placeFormat = "{0}{1}";
  int shownPlace_ = 0;
};

}  // namespace game
