#pragma once
// The boss-lost window when losing pays nothing: retry or give the boss up, no advert.
#include "game/ui/boss/boss_level_failed_window.h"
#include "game/ui/boss_level_failed_ui_no_reward_parameters.h"

namespace game {

class BossLevelFailedUINoReward : public BossLevelFailedWindow<BossLevelFailedUINoRewardParameters> {
 public:
  void InitInternal() override;

  template <class V>
  void visit(V& v) {
    BossLevelFailedWindow::visit(v);
    v("cancelBtn", cancelBtn);
  }

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<framework::AnimatedButton> cancelBtn;
};

}  // namespace game
