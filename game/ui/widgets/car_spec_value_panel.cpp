#include "game/ui/widgets/car_spec_value_panel.h"

#include <algorithm>
#include <string>

#include "game/progression/upgrade_car_helper.h"

namespace game {

float CarSpecValuePanel::SpecBarFraction(int value, int maxForAll) {
  // An empty or all-zero catalogue would divide by zero and leave the bar at NaN.
  if (maxForAll <= 0) return 0.0f;
  return std::clamp(static_cast<float>(value) / static_cast<float>(maxForAll), 0.0f, 1.0f);
}

void CarSpecValuePanel::SetCar(int carId) {
  for (const SpecViewsPair& pair : specBars) {
    const int value = UpgradeCarHelper::GetSpecValueCurrent(carId, pair.Spec);
    const float fraction = SpecBarFraction(value, UpgradeCarHelper::GetSpecValueMaxForAll(pair.Spec));
    if (pair.ValueBar) pair.ValueBar->SetAnimated(fraction, kBarAnimationSeconds);
    if (pair.ValueText) pair.ValueText->SetText(std::to_string(value));
  }
}

}  // namespace game
