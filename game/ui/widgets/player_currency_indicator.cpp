/*
 * Keeps a label equal to one of the player's balances, either by following a change event or by
 * running a count-up. The base class owns the label, the subscription and the tween; a subclass
 * picks its balance by overriding Balance and FollowedEvent as a pair. Every write goes through
 * SetValue, which the premium counter extends to decide its visibility too. Its visibility
 * handlers are subscribed apart from the label's, from creation to destruction.
 */
#include "game/ui/widgets/player_currency_indicator.h"

#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "framework/timers/delayed_call.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"

namespace game {
namespace {

constexpr float kRefreshAfterRace = 0.1f;  // the rewards are paid before the counters look again

}  // namespace

int PlayerCurrencyIndicator::Balance() const {
  const PlayerProfile* profile = The::PlayerProfile();
  return profile != nullptr ? profile->CurrencyAmount() : 0;
}

// The number this event carries goes straight to the label, so an override must return the event
// of the same balance that Balance reads.
PlayerCurrencyIndicator::BalanceEvent& PlayerCurrencyIndicator::FollowedEvent() const {
  return The::EventManager().PlayerCurrencyAmountChanged;
}

void PlayerCurrencyIndicator::OnEnable() {
  if (manualUpdateMode) return;
  // Changes made while disabled were not heard, so the balance is read before following starts.
  SetValue(Balance());
  Follow();
}

void PlayerCurrencyIndicator::OnDisable() {
  // In manual mode there is nothing to drop: the switch to it, or an earlier disable, has already
  // unsubscribed.
  if (!manualUpdateMode) StopFollowing();
}

void PlayerCurrencyIndicator::OnDestroy() {
  StopFollowing();
  // The tween's functions hold a bare pointer to this counter, so it must not outlive it.
  countUp_.Kill();
}

void PlayerCurrencyIndicator::Follow() {
  if (following_) return;
  following_ = true;
  FollowedEvent().Subscribe({this, &PlayerCurrencyIndicator::OnBalanceChanged});
}

// The flag makes repeated calls harmless, so OnDestroy may call this after OnDisable already has.
void PlayerCurrencyIndicator::StopFollowing() {
  if (!following_) return;
  following_ = false;
  FollowedEvent().Unsubscribe({this, &PlayerCurrencyIndicator::OnBalanceChanged});
}

void PlayerCurrencyIndicator::SetManualUpdateModeState(bool manual) {
  // Setting the same mode again neither rewrites the label nor touches the subscription.
  if (manual == manualUpdateMode) return;
  manualUpdateMode = manual;
  if (!gameObject().activeInHierarchy()) return;  // the next enable subscribes or not
  if (manual) {
    StopFollowing();
  } else {
    SetValue(Balance());
    Follow();
  }
}

void PlayerCurrencyIndicator::SetValue(int value) {
  if (currencyLabel) currencyLabel->SetText(std::to_string(value));
}

void PlayerCurrencyIndicator::SetValueAnimated(int fromAmount, int toAmount, float duration) {
  // A count still running would go on writing its own numbers to the same label.
  countUp_.Kill();
  if (duration <= 0.0f) {
    SetValue(toAmount);
    return;
  }
  animatedValue_ = fromAmount;
  SetValue(fromAmount);
  countUp_ = engine::Tweens::To([this] { return animatedValue_; },
                                [this](int value) {
                                  animatedValue_ = value;
                                  SetValue(value);
                                },
                                toAmount, duration);
  countUp_.SetTarget(*this);
}

int PlayerPremiumCurrencyIndicator::Balance() const {
  const PlayerProfile* profile = The::PlayerProfile();
  return profile != nullptr ? profile->PremiumCurrencyAmount() : 0;
}

PlayerCurrencyIndicator::BalanceEvent& PlayerPremiumCurrencyIndicator::FollowedEvent() const {
  return The::EventManager().PlayerPremiumCurrencyAmountChanged;
}

void PlayerPremiumCurrencyIndicator::OnCreate() {
  if (UIObjectsToToggle.empty()) UIObjectsToToggle.push_back(&gameObject());
  // For its life, not while enabled: the counter may be the object it hides.
  The::EventManager().LevelCompleted.Subscribe({this, &PlayerPremiumCurrencyIndicator::OnLevelCompleted});
  // This is a second handler on the event Follow uses. Disabling the counter removes only the
  // label's handler, so a balance change can still bring back a hidden counter.
  The::EventManager().PlayerPremiumCurrencyAmountChanged.Subscribe({this, &PlayerPremiumCurrencyIndicator::ShowIfPremiumShown});
  RefreshVisibility();
}

void PlayerPremiumCurrencyIndicator::OnDestroy() {
  PlayerCurrencyIndicator::OnDestroy();
  The::EventManager().LevelCompleted.Unsubscribe({this, &PlayerPremiumCurrencyIndicator::OnLevelCompleted});
  The::EventManager().PlayerPremiumCurrencyAmountChanged.Unsubscribe({this, &PlayerPremiumCurrencyIndicator::ShowIfPremiumShown});
  if (refreshCall_) refreshCall_->Stop();
}

void PlayerPremiumCurrencyIndicator::SetValue(int value) {
  PlayerCurrencyIndicator::SetValue(value);
  RefreshVisibility();
}

// The qualified call skips the visibility check in this class's SetValue. A visible counter spent
// down to 0 before the first boss therefore stays on screen until the next RefreshVisibility,
// instead of vanishing on the purchase.
void PlayerPremiumCurrencyIndicator::OnBalanceChanged(int value) { PlayerCurrencyIndicator::SetValue(value); }

void PlayerPremiumCurrencyIndicator::ShowIfPremiumShown(int) {
  if (The::RewardsAndProgressionParameters().ShowPremiumCurrency) ToggleIndicatorVisibility(true);
}

// With premium currency on, a balance of 5 shows the counter whatever the bosses. A balance of 0
// with no boss passed hides it if showOnlyAfterFirstBoss is set, and one passed boss shows it.
void PlayerPremiumCurrencyIndicator::RefreshVisibility() {
  const bool shown = The::RewardsAndProgressionParameters().ShowPremiumCurrency;
  if (Balance() > 0)
    ToggleIndicatorVisibility(shown);
  else
    ToggleIndicatorVisibility(shown && (BossFightHelper::TotalBossPassedCount() > 0 || !showOnlyAfterFirstBoss));
}

void PlayerPremiumCurrencyIndicator::ToggleIndicatorVisibility(bool visible) {
  for (const engine::Ref<engine::GameObject>& object : UIObjectsToToggle)
    if (object) object->SetActive(visible);
}

void PlayerPremiumCurrencyIndicator::OnLevelCompleted(bool) {
  // A new result replaces the pending refresh, so the delay runs from the latest one.
  if (refreshCall_) refreshCall_->Stop();
  engine::Ref<PlayerPremiumCurrencyIndicator> self = this;
  refreshCall_ = framework::CallActionDelayed(
      framework::GetUpdater(framework::EUpdateLayer::Common),
      [self] {
        if (self) self->RefreshVisibility();
      },
      kRefreshAfterRace);
}

// Without a profile the counter shows 0, as the other balances do.
int PlayerExperienceIndicator::Balance() const {
  PlayerProfile* profile = The::PlayerProfile();
  return profile != nullptr ? profile->BattlePassData().CurrentExperience : 0;
}

PlayerCurrencyIndicator::BalanceEvent& PlayerExperienceIndicator::FollowedEvent() const {
  return The::EventManager().PassExperienceAmountChanged;
}

}  // namespace game
