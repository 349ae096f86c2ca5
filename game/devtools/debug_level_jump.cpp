/*
 * Stops what the current level has running, then hands over to the normal transition. The index is
 * stored first and the transition comes last, after the old level's animations, input and cars are
 * out of the way. The level, the layers manager and the camera animator may each be absent, and
 * that step is then skipped.
 */
#include "game/devtools/debug_level_jump.h"

#include "framework/update/update_layers_manager.h"
#include "game/data/the.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/level/game_utils.h"
#include "game/flow/level/level.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/level/level_setup_utility.h"
#include "game/race/input/input_controller.h"

namespace game {

void DebugLevelJump::JumpToLevel(int levelIndex) {
  The::LevelChanger().SetCurrentLevelIndex(levelIndex);
  The::AnimationsTracker().Reset();
  if (Level* level = Level::Current()) level->Clear();
  The::InputController().SetIdleInputModule();
  if (const framework::UpdateLayersManager* layers = framework::UpdateLayersManager::Instance())
    layers->ClearLayer(framework::EUpdateLayer::Animations);
  if (CameraAnimator* animator = The::CameraAnimator()) animator->StopAnimation();
  GameUtils::DisableAllActiveCars();
  LevelSetupUtility::PerformLevelTransition();
}

}  // namespace game
