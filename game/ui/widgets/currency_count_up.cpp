/*
 * Starts the counter's own tween and the icon flight side by side; the flight's callback, not the
 * end of the tween, hands the counter back to its balance event.
 */
#include "game/ui/widgets/currency_count_up.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/currency_animator.h"
#include "game/ui/widgets/player_currency_indicator.h"

namespace game {

void PlayCurrencyCountUp(PlayerCurrencyIndicator* counter, framework::CurrencyAnimator* animator,
                         engine::RectTransform* start, int before, int after, int icons) {
  if (counter == nullptr) return;
  if (before >= after) {
    counter->SetManualUpdateModeState(false);
    return;
  }
  counter->SetValueAnimated(before, after, kCurrencyCountUpSeconds);
  // Without a flight no landing would ever end manual mode, so it ends here.
  if (animator == nullptr || start == nullptr) {
    counter->SetManualUpdateModeState(false);
    return;
  }
  animator->CurrencyStart = start;
  engine::Ref<PlayerCurrencyIndicator> target = counter;
  // Copies of the callback share this flag, so the first landing acts and later ones return at
  // once.
  auto landed = std::make_shared<bool>(false);
  animator->PlayCurrency(icons, [target, landed] {
    if (*landed || !target) return;
    *landed = true;
    target->SetManualUpdateModeState(false);
  });
}

}  // namespace game
