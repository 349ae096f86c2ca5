#pragma once
// Inside the boss-unlocked window, when the tuning starts boss fights by advert: the fight starts
// after an advert watched to the end, or the boss is skipped for free and a common level follows.
// Off, the panel switches itself off and the window's continue button stays the way on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/ui/animated_button.h"
#include "game/ui/boss/boss_unlock_screen_ui.h"
#include "game/ui/widgets/rewarded_button.h"

namespace game {

class BossUnlockScreenStartByRewardPanel : public engine::Component {
 public:
  template <class V>
  void visit(V& v) {
    v("bossUnlockScreen", bossUnlockScreen);
    v("skipButton", skipButton);
    v("adRewardButton", adRewardButton);
    v("objectNeedToDisable", objectNeedToDisable);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static bool StartByReward();
  void SkipBossFight();
  void OnRewardedAdWasViewed(bool rewardedWasFullyViewed);

  engine::Ref<BossUnlockScreenUI> bossUnlockScreen;
  engine::Ref<framework::AnimatedButton> skipButton;
  engine::Ref<RewardedButton> adRewardButton;
  std::vector<engine::Ref<engine::GameObject>> objectNeedToDisable;
  bool subscribed_ = false;
};

}  // namespace game
