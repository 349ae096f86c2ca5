#pragma once
// A balance counter counting up after a reward while icons fly to it from where the reward was:
// the counter (already in manual mode) counts from `before` to `after` over a second and leaves
// manual mode when the first icon lands. When nothing was gained (the balance fell because it
// paid, or stayed) it only leaves manual mode, which shows the balance at once.
namespace engine {
class RectTransform;
}
namespace framework {
class CurrencyAnimator;
}

namespace game {

class PlayerCurrencyIndicator;

inline constexpr float kCurrencyCountUpSeconds = 1.0f;

void PlayCurrencyCountUp(PlayerCurrencyIndicator* counter, framework::CurrencyAnimator* animator,
                         engine::RectTransform* start, int before, int after, int icons);

}  // namespace game
