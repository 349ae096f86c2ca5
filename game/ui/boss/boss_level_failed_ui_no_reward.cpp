/*
 * Connects the cancel button straight to the shared Cancel and disconnects it on destroy.
 */
#include "game/ui/boss/boss_level_failed_ui_no_reward.h"

namespace game {

void BossLevelFailedUINoReward::InitInternal() {
  BossLevelFailedWindow::InitInternal();
  // Cancel is declared in the base, so its member pointer has the base's type and the object is
  // cast to match. OnDestroy must pass the same pair to remove it.
  if (cancelBtn) cancelBtn->Clicked.Subscribe({static_cast<BossLevelFailedWindow*>(this), &BossLevelFailedUINoReward::Cancel});
}

void BossLevelFailedUINoReward::OnDestroy() {
  if (cancelBtn) cancelBtn->Clicked.Unsubscribe({static_cast<BossLevelFailedWindow*>(this), &BossLevelFailedUINoReward::Cancel});
  BossLevelFailedWindow::OnDestroy();
}

}  // namespace game
