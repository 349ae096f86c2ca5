/*
 * Fills the start screen's parameters and switches the screen to it. The start button's handler is
 * chosen when the screen is shown, not when it is pressed, so the screen must be shown again if
 * the coming race changes kind.
 */
#include "game/flow/level/start_screen.h"

#include <memory>

#include "game/data/the.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/level/level_setup_utility.h"
#include "game/progression/battle_pass_helper.h"
#include "game/ui/start_screen_ui_parameters.h"
#include "game/ui/window_controller.h"

namespace game {

void ShowStartScreenUI() {
  IWindowController* windows = IWindowController::Current();
  if (windows == nullptr) return;
  auto parameters = std::make_shared<StartScreenUIParameters>();
  const PlayerProfile& profile = *The::PlayerProfile();
  // The store opens with the first completed level: a count of 0 gives false, 1 gives true.
  parameters->isStoreAvailable = profile.CompletedLevelsCount() > 0;
  parameters->isAnyNewItemInShop = profile.IsAnyNotViewedItemInShop();
  parameters->isBattlePassRewardAvailable = BattlePassHelper::IsAnyNotClaimedRewardAvailable();
  if (BossFightHelper::IsBossLevel())
    parameters->startGameButtonClicked = [] { LevelSetupUtility::OnPlayerReadyBossLevel(); };
  else
    parameters->startGameButtonClicked = [] { LevelSetupUtility::OnPlayerReadyCommonLevel(); };
  windows->ChangeScreenUITo(EWindow::StartScreenUI, std::move(parameters), false);
}

}  // namespace game
