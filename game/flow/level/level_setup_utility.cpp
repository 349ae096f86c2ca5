#include "game/flow/level/level_setup_utility.h"

namespace game {

void LevelSetupUtility::PerfromInitialSetup() {}
void LevelSetupUtility::SetupLevelBeforeLoad() {}
void LevelSetupUtility::SetupLevelAfterLoad() {}
void LevelSetupUtility::OnPlayerReadyCommonLevel() {}
void LevelSetupUtility::OnPlayerReadyBossLevel() {}
void LevelSetupUtility::OnCountDownFinished() {}
void LevelSetupUtility::OnArriveFinishBossLevel() {}
void LevelSetupUtility::PerformLevelTransition() {}

}  // namespace game
