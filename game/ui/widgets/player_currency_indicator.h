#pragma once
// Counters of the player's balances. Enabled and not in manual mode, a counter shows its balance
// and follows its event; in manual mode its owner writes the label (a screen's count-up) and
// switches the mode off again when done. One subscription at most, dropped when disabled.
#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text_label.h"
#include "framework/events/game_event.h"
#include "framework/timers/base_timer.h"

namespace game {

class PlayerCurrencyIndicator : public engine::Component {
 public:
  virtual void SetValue(int value);
  // An integer count from `fromAmount` to `toAmount` over `duration` seconds, default easing; a
  // duration of 0 or less shows `toAmount` at once.
  void SetValueAnimated(int fromAmount, int toAmount, float duration);
  void SetManualUpdateModeState(bool manualUpdateMode);
  bool ManualUpdateMode() const { return manualUpdateMode; }
  void SetCurrencyLabel(engine::Ref<engine::TextLabel> label) { currencyLabel = std::move(label); }

  template <class V>
  void visit(V& v) {
    v("currencyLabel", currencyLabel);
    v("manualUpdateMode", manualUpdateMode);
  }

 protected:
  using BalanceEvent = framework::GameEvent<int>;
  virtual int Balance() const;
  virtual BalanceEvent& FollowedEvent() const;
  virtual void OnBalanceChanged(int value) { SetValue(value); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Follow();
  void StopFollowing();

  engine::Ref<engine::TextLabel> currencyLabel;
  bool manualUpdateMode = false;
  bool following_ = false;
  int animatedValue_ = 0;
  engine::Tween countUp_;
};

// The premium balance; hidden until the first boss is passed (with `showOnlyAfterFirstBoss`) while
// the balance is 0, and never shown when the tuning turns premium currency off. Its visibility
// follows the balance and the race results for its whole life, also while it has hidden itself.
class PlayerPremiumCurrencyIndicator : public PlayerCurrencyIndicator {
 public:
  void SetValue(int value) override;
  void RefreshVisibility();
  void ToggleIndicatorVisibility(bool visible);
  void SetShowOnlyAfterFirstBoss(bool value) { showOnlyAfterFirstBoss = value; }

  template <class V>
  void visit(V& v) {
    PlayerCurrencyIndicator::visit(v);
    v("showOnlyAfterFirstBoss", showOnlyAfterFirstBoss);
    v("UIObjectsToToggle", UIObjectsToToggle);
  }

 protected:
  int Balance() const override;
  BalanceEvent& FollowedEvent() const override;
  void OnBalanceChanged(int value) override;
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnLevelCompleted(bool success);
  void ShowIfPremiumShown(int balance);

  bool showOnlyAfterFirstBoss = true;
  std::vector<engine::Ref<engine::GameObject>> UIObjectsToToggle;
  std::shared_ptr<framework::BaseTimer> refreshCall_;
};

// The season pass's experience.
class PlayerExperienceIndicator : public PlayerCurrencyIndicator {
 protected:
  int Balance() const override;
  BalanceEvent& FollowedEvent() const override;
};

}  // namespace game
