#pragma once
// The boss-lost window when losing keeps the reward: retry, or give the boss up by watching an
// advert. The advert is offered (the offer event) once per showing.
#include "game/ui/boss/boss_level_failed_window.h"
#include "game/ui/boss_level_failed_ui_parameters.h"
#include "game/ui/widgets/rewarded_button.h"

namespace game {

class BossLevelFailedUI : public BossLevelFailedWindow<BossLevelFailedUIParameters> {
 public:
  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;
  void ShowedCallback() override;

  template <class V>
  void visit(V& v) {
    BossLevelFailedWindow::visit(v);
    v("cancelBtn", cancelBtn);
  }

 private:
  engine::Ref<RewardedButton> cancelBtn;
  bool isAdOfferWasPresented = false;
};

}  // namespace game
