/*
 * Ties the reward windows and their parts to the names templates use for them, and gives some
 * window methods names for calls by text. It has to run before a template with these components is
 * built or such a call is made.
 */
#include "game/ui/rewards/reward_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/rewards/chest_openable_item.h"
#include "game/ui/rewards/chest_reward_panel.h"
#include "game/ui/rewards/level_completed_ui.h"
#include "game/ui/rewards/player_cup_panel.h"
#include "game/ui/rewards/unlock_chest_screen_ui.h"
#include "game/ui/rewards/unlock_progress_bar.h"
#include "game/ui/rewards/unlock_progress_screen_ui.h"

namespace game {

void RegisterRewardComponents() {
  using engine::RegisterTemplateComponent;
  RegisterTemplateComponent<PlayerCupPanel>("PlayerCupPanel");
  // LevelCompletedUI's delayed call uses this same "Finish" text; renaming only one of them still
  // compiles but breaks the timer.
  RegisterTemplateComponent<LevelCompletedUI, UIAnimatedWindowBase>("LevelCompletedUI")
      .Operation("Finish", &LevelCompletedUI::Finish);
  RegisterTemplateComponent<UnlockProgressBar>("UnlockProgressBar");
  // The operation text follows the method's spelling, PlayRecieve, and callers by name must use it
  // too.
  RegisterTemplateComponent<UnlockProgressScreenUI, UIAnimatedWindowBase>("UnlockProgressScreenUI")
      .Operation("Continue", &UnlockProgressScreenUI::Continue)
      .Operation("PlayRecieve", &UnlockProgressScreenUI::PlayRecieve);
  RegisterTemplateComponent<ChestOpenableItem>("ChestOpenableItem");
  RegisterTemplateComponent<ChestRewardPanel>("ChestRewardPanel");
  RegisterTemplateComponent<UnlockChestScreenUI, UIAnimatedWindowBase>("UnlockChestScreenUI")
      .Operation("Finish", &UnlockChestScreenUI::Finish);
}

}  // namespace game
