#pragma once
// The pit stop between races: the current car's three specs with their level sticks, values and
// prices, a tier bar over every spec level with prize bubbles, and an advert for coins (at most
// maxRewardedUseCount per showing). When the last spec of a tier is bought the car moves up a tier
// in the 3D preview while the screen steps aside, then the screen comes back for the new tier.
// While it is up the race cars are put away and the race camera does not draw.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "framework/ui/animated_button.h"
#include "framework/ui/currency_animator.h"
#include "framework/ui/rect_progress_bar.h"
#include "game/data/types/spec.h"
#include "game/ui/render_scenes/preview_screens.h"
#include "game/ui/upgrade/pit_stop_preview.h"
#include "game/ui/upgrade/spec_upgrade_panel.h"
#include "game/ui/upgrade/upgrade_prize_panel.h"
#include "game/ui/upgrade_screen_ui_parameters.h"
#include "game/ui/widgets/player_currency_indicator.h"
#include "game/ui/widgets/progress_stick_bar.h"
#include "game/ui/widgets/rewarded_button.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class UpgradeScreenUI : public UIAnimatedWindowBase {
 public:
  using Parameters = UpgradeScreenUIParameters;

  struct SpecViewsPair {
    game::Spec Spec = game::Spec::Handling;
    engine::Ref<SpecUpgradePanel> Panel;
    engine::Ref<framework::RectProgressBar> ValueBar;
    engine::Ref<engine::TextLabel> ValueText;
    engine::Ref<engine::TextLabel> ValueDeltaText;
    engine::Ref<engine::RectTransform> ValueDeltaHolder;
    std::string ValueFormat = "{0}";
    std::string ValueDeltaFormat = "+{0}";

    template <class V>
    void visit(V& v) {
      v("Spec", Spec);
      v("Panel", Panel);
      v("ValueBar", ValueBar);
      v("ValueText", ValueText);
      v("ValueDeltaText", ValueDeltaText);
      v("ValueDeltaHolder", ValueDeltaHolder);
      v("ValueFormat", ValueFormat);
      v("ValueDeltaFormat", ValueDeltaFormat);
    }
  };

  static constexpr float kSpecBarSeconds = 1.0f;
  static constexpr float kRewardCountUpSeconds = 1.0f;
  static constexpr int kRewardCoinsFlying = 30;

  int carID() const { return windowParameters ? windowParameters->carID : 0; }
  int currencyAmount() const;
  int premiumCurrencyAmount() const;
  // The preview once its scene is loaded; null before.
  IPitStopPreview* rendScene() const { return pitStopPreview_ && pitStopPreview_->IsLoaded() ? pitStopPreview_.get() : nullptr; }
  IPitStopPreview* pitStopPreview() const { return pitStopPreview_.get(); }
  // Before the first showing; without one the screen shows pitStopSceneLoader's scene.
  void SetPitStopPreview(std::unique_ptr<IPitStopPreview> preview) { pitStopPreview_ = std::move(preview); }

  void InitInternal() override;
  // The record must be an UpgradeScreenUI.Parameters.
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;
  void ShowedCallback() override;
  void HiddenCallback() override;

  void Finish();
  void RefreshAll();
  void RefreshSpecPanels();
  // The click action of a spec's panel.
  void UpgradeSpec(Spec spec);
  void OnRewardedAdWasViewed(bool watched);

  int CurrentRewardedUseCount() const { return currentRewardedUseCount; }
  bool HasFinished() const { return hasFinished; }
  const std::vector<SpecViewsPair>& SpecPanelPairs() const { return specPanelPairs; }

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("pitStopSceneLoader", pitStopSceneLoader);
    v("closeBtn", closeBtn);
    v("carTxt", carTxt);
    v("prizePanel", prizePanel);
    v("carProgress", carProgress);
    v("currencyIndicator", currencyIndicator);
    v("rewardCurrencyTxt", rewardCurrencyTxt);
    v("rewardBtn", rewardBtn);
    v("rewardAnimator", rewardAnimator);
    v("maxRewardedUseCount", maxRewardedUseCount);
    v("currentCarTierTxt", currentCarTierTxt);
    v("nextCarTierTxt", nextCarTierTxt);
    v("specPanelPairs", specPanelPairs);
  }

 protected:
  void OnDestroy() override;

 private:
  void RefreshCar();
  void RefreshTierTexts();
  void RefreshTierBar();
  void RefreshPrizes();
  void RefreshSpecValues();
  void RefreshSpecPanel(const SpecViewsPair& pair);
  void PlayTierUp();
  void OnTierUpFinished();
  void FollowBalance();
  void StopFollowingBalance();
  void OnBalanceChanged(int balance);
  void OnPreviewLoaded();

  engine::Ref<RenderSceneLoader> pitStopSceneLoader;
  std::unique_ptr<IPitStopPreview> pitStopPreview_;
  PreviewScreenHold raceCameraOff_;
  engine::Ref<framework::AnimatedButton> closeBtn;
  engine::Ref<engine::TextLabel> carTxt;
  engine::Ref<UpgradePrizePanel> prizePanel;
  engine::Ref<ProgressStickBar> carProgress;
  engine::Ref<PlayerCurrencyIndicator> currencyIndicator;
  engine::Ref<engine::TextLabel> rewardCurrencyTxt;
  engine::Ref<RewardedButton> rewardBtn;
  engine::Ref<framework::CurrencyAnimator> rewardAnimator;
  int maxRewardedUseCount = 2;
  std::vector<engine::Ref<engine::TextLabel>> currentCarTierTxt;
  std::vector<engine::Ref<engine::TextLabel>> nextCarTierTxt;
  std::vector<SpecViewsPair> specPanelPairs;

  bool isAdOfferWasPresented = false;
  std::shared_ptr<Parameters> windowParameters;
  int currentRewardedUseCount = 0;
  bool hasFinished = false;
  bool followingBalance_ = false;
  bool hiddenForTierUp_ = false;
};

}  // namespace game
