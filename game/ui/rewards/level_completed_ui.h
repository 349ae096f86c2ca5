#pragma once
// The window after a common race: the place and its cup, the reward counted into the balance
// with flying coins, then (when this race earned one) a boss cup flying into the cup bar. It
// finishes by itself `finishDelay` after it is shown, or earlier from the next button; either way
// its steps and `onFinish` run once per showing.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/resources/action_list.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "game/ui/level_completed_ui_parameters.h"
#include "game/ui/rewards/player_cup_panel.h"
#include "game/ui/widgets/player_currency_indicator.h"
#include "game/ui/widgets/boss_unlock_progress_bar.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class LevelCompletedUI : public UIAnimatedWindowBase {
 public:
  static constexpr int kCurrencyIconCount = 15;
  static constexpr float kStepSeconds = 1.0f;

  void InitInternal() override;
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  // The count-up and the cup step; later calls in the same showing do nothing.
  void Finish();

  int currentCurrency() const { return currentCurrency_; }
  // The cups the boss bar shows now.
  int shownBossCups() const { return shownBossCups_; }
  bool finishing() const { return finishing_; }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("currencyRewardTextFormat", currencyRewardTextFormat);
    v("rewardMultiplierTextFormat", rewardMultiplierTextFormat);
    v("nextButton", nextButton);
    v("rewardPanel", rewardPanel);
    v("currencyIndicator", currencyIndicator);
    v("currencyRewardLabel", currencyRewardLabel);
    v("rewardMultiplierLabel", rewardMultiplierLabel);
    v("playerCup", playerCup);
    v("currencyAnimator", currencyAnimator);
    v("cupAnimator", cupAnimator);
    v("bossProgress", bossProgress);
    v("cupTip", cupTip);
    v("onShowEffect", onShowEffect);
    v("onCupEffect", onCupEffect);
    v("finishDelay", finishDelay);
  }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine FinishSteps(std::shared_ptr<LevelCompletedUIParameters> record);
  void OnNextClicked();
  void ShowBossCups(int cups);

  std::string currencyRewardTextFormat = "Reward: {0}";
  std::string rewardMultiplierTextFormat = "x{0}";
  engine::Ref<framework::AnimatedButton> nextButton;
  engine::Ref<engine::RectTransform> rewardPanel;
  engine::Ref<PlayerCurrencyIndicator> currencyIndicator;
  engine::Ref<engine::TextLabel> currencyRewardLabel;
  engine::Ref<engine::TextLabel> rewardMultiplierLabel;
  engine::Ref<PlayerCupPanel> playerCup;
  engine::Ref<framework::CurrencyAnimator> currencyAnimator;
  engine::Ref<framework::CurrencyAnimator> cupAnimator;
  // The cup bar toward the next boss: its object, and the sticks that show the cups.
  engine::Ref<BossUnlockProgressBar> bossProgress;
  engine::Ref<engine::RectTransform> cupTip;
  engine::ActionList onShowEffect;
  engine::ActionList onCupEffect;
  float finishDelay = 1.0f;

  std::shared_ptr<LevelCompletedUIParameters> windowParameters;
  int currentCurrency_ = 0;
  int shownBossCups_ = 0;
  bool finishing_ = false;
};

}  // namespace game
