/*
 * Keeps the header counters, the experience text, the progress bar and the premium icon in step
 * with the player's state. The text and the bar listen for experience changes while enabled and
 * read BattlePassHelper afresh each time, ignoring the number the event carries. The header
 * counters are instead driven by callers, who pass the balances to count between.
 */
#include "game/ui/season_pass/battle_pass_widgets.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/battle_pass_helper.h"
#include "game/ui/widgets/currency_count_up.h"

namespace game {

void BattlePassHeaderCurrencyGroup::SetManualUpdateMode() {
  if (currencyIndicator) currencyIndicator->SetManualUpdateModeState(true);
  if (premiumCurrencyIndicator) premiumCurrencyIndicator->SetManualUpdateModeState(true);
}

void BattlePassHeaderCurrencyGroup::SetCurrencyAnimated(engine::RectTransform* start, int before, int after) {
  PlayCurrencyCountUp(currencyIndicator.get(), currencyDropAnimator.get(), start, before, after, kClaimIcons);
}

void BattlePassHeaderCurrencyGroup::SetPremiumCurrencyAnimated(engine::RectTransform* start, int before, int after) {
  PlayCurrencyCountUp(premiumCurrencyIndicator.get(), premiumCurrencyDropAnimator.get(), start, before, after, kClaimIcons);
}

void BattlePassExperienceTextValue::OnEnable() {
  // Keeps subscribing and unsubscribing paired: OnDestroy calls OnDisable again, and the second
  // call then finds nothing to remove.
  if (!listening_) {
    listening_ = true;
    The::EventManager().PassExperienceAmountChanged.Subscribe({this, &BattlePassExperienceTextValue::OnExperienceChanged});
  }
  Refresh();
}

void BattlePassExperienceTextValue::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  The::EventManager().PassExperienceAmountChanged.Unsubscribe({this, &BattlePassExperienceTextValue::OnExperienceChanged});
}

void BattlePassExperienceTextValue::Refresh() {
  const auto& stages = BattlePassHelper::Stages();
  if (!experienceValueTextField || stages.empty() || The::PlayerProfile() == nullptr) return;
  const int next = BattlePassHelper::NextStageIndex();
  // With stage Exp values 0, 100 and 250, 130 experience and next at 2, base is 100 and target
  // 250, so the default format gives 30/150. The max keeps the index at 0 when next is 0.
  const int base = stages[static_cast<size_t>(std::max(next - 1, 0))].Exp;
  const int target = stages[static_cast<size_t>(next)].Exp;
  experienceValueTextField->SetText(
      engine::Format(experienceValueTextFormat, BattlePassHelper::CurrentExperience() - base, target - base));
}

void BattlePassProgressBar::OnEnable() {
  if (!listening_) {
    listening_ = true;
    The::EventManager().PassExperienceAmountChanged.Subscribe({this, &BattlePassProgressBar::OnExperienceChanged});
  }
  // Set without animation, so enabling the bar does not replay a fill for experience gained
  // earlier.
  if (bar && The::PlayerProfile() != nullptr) bar->SetValue(BattlePassHelper::CurrentProgress());
}

void BattlePassProgressBar::OnDisable() {
  if (!listening_) return;
  listening_ = false;
  The::EventManager().PassExperienceAmountChanged.Unsubscribe({this, &BattlePassProgressBar::OnExperienceChanged});
}

void BattlePassProgressBar::OnExperienceChanged(int) {
  if (bar) bar->SetAnimated(BattlePassHelper::CurrentProgress(), kFillSeconds);
}

void BattlePassPremiumIcon::SetActive(bool active) { gameObject().SetActive(active); }

void BattlePassPremiumIcon::PlayPremiumUnlock() {
  gameObject().SetActive(true);
  if (!unlockParticle) return;
  // Looping is turned off whatever the effect's own setting, so each call gives one burst.
  unlockParticle->main().loop = false;
  unlockParticle->Play();
}

}  // namespace game
