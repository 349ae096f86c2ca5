/*
 * Declares a window that adds a prize list, a back button and two currency animators to the
 * animated window base, with the back click as its only behaviour of its own.
 */
#pragma once
// The season-pass screen: the list of stages, the counters and the way back to the start screen.
#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "game/ui/season_pass/battle_pass_prize_list.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class BattlePassScreenUI : public UIAnimatedWindowBase {
 public:
  void InitInternal() override;
  void EnableWindowInput() override { UIAnimatedWindowBase::EnableWindowInput(); }
  void DisableWindowInput() override { UIAnimatedWindowBase::DisableWindowInput(); }

  // Null when the template leaves the list unset, so callers have to check it.
  BattlePassPrizeList* List() const { return list.get(); }

  template <class V>
  void visit(V& v) {
    // The base's fields go through the same visitor; without this call they would be left out for
    // this window.
    UIAnimatedWindowBase::visit(v);
    v("backBtn", backBtn);
    v("currencyAnimator", currencyAnimator);
    v("premiumCurrencyAnimator", premiumCurrencyAnimator);
    v("list", list);
  }

 private:
  void OnBackClicked();

  engine::Ref<framework::AnimatedButton> backBtn;
  engine::Ref<framework::CurrencyAnimator> currencyAnimator;
  engine::Ref<framework::CurrencyAnimator> premiumCurrencyAnimator;
  engine::Ref<BattlePassPrizeList> list;
};

}  // namespace game
