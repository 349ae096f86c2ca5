/*
 * Offers two ways out of the boss-unlocked window, both ending in its Close(). A fully watched
 * advert only closes it, while skipping first completes the boss level and reports the level as
 * completed. StartByReward() gates the setup in OnCreate and the offer event in OnEnable.
 */
#include "game/ui/boss/boss_unlock_screen_start_by_reward_panel.h"

#include "engine/core/game_object.h"
#include "framework/utils/object_extensions.h"
#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/level_changer.h"

namespace game {

bool BossUnlockScreenStartByRewardPanel::StartByReward() { return The::RewardsAndProgressionParameters().BossStartByReward; }

void BossUnlockScreenStartByRewardPanel::OnCreate() {
  if (!StartByReward()) {
    // Returning before the subscription leaves subscribed_ false, so OnDestroy has nothing to
    // undo.
    gameObject().SetActive(false);
    return;
  }
  framework::SetObjectsActive(objectNeedToDisable, false);
  engine::Ref<BossUnlockScreenStartByRewardPanel> self = this;
  if (adRewardButton)
    adRewardButton->Init(EAdPlacementType::StartBossByReward, [self](bool fully) {
      if (self) self->OnRewardedAdWasViewed(fully);
    });
  if (skipButton) {
    skipButton->Clicked.Subscribe({this, &BossUnlockScreenStartByRewardPanel::SkipBossFight});
    subscribed_ = true;
  }
}

void BossUnlockScreenStartByRewardPanel::OnEnable() {
  if (StartByReward()) The::EventManager().RewardedAdOfferPresented.Invoke(EAdPlacementType::StartBossByReward);
}

void BossUnlockScreenStartByRewardPanel::OnDestroy() {
  if (subscribed_ && skipButton) skipButton->Clicked.Unsubscribe({this, &BossUnlockScreenStartByRewardPanel::SkipBossFight});
}

void BossUnlockScreenStartByRewardPanel::OnRewardedAdWasViewed(bool rewardedWasFullyViewed) {
  // An advert broken off early leaves the window open, so the player can still choose.
  if (rewardedWasFullyViewed && bossUnlockScreen) bossUnlockScreen->Close();
}

void BossUnlockScreenStartByRewardPanel::SkipBossFight() {
  The::EventManager().BossLevelSkipped.Invoke();
  // The boss is completed and the level change reported before Close(), because Close() runs the
  // window's onFinish, which then sees the progress already updated.
  BossFightHelper::CompleteBossLevel();
  The::LevelChanger<LevelChanger>().OnLevelCompleted(true);
  if (bossUnlockScreen) bossUnlockScreen->Close();
}

}  // namespace game
