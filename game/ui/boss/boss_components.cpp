/*
 * Ties the type names used by templates to the boss UI classes, and two BossMapItem methods to the
 * names its delayed calls use. The strings are the contract: renaming a class or method doesn't
 * change them, and changing one breaks whatever refers to it by name.
 */
#include "game/ui/boss/boss_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/boss/boss_level_completed_ui.h"
#include "game/ui/boss/boss_level_failed_ui.h"
#include "game/ui/boss/boss_level_failed_ui_no_reward.h"
#include "game/ui/boss/boss_map_item.h"
#include "game/ui/boss/boss_map_list.h"
#include "game/ui/boss/boss_map_screen_ui.h"
#include "game/ui/boss/boss_unlock_screen_start_by_reward_panel.h"
#include "game/ui/boss/boss_unlock_screen_ui.h"
#include "game/ui/widgets/widget_components.h"
#include "game/ui/windows/window_components.h"

namespace game {

void RegisterBossComponents() {
  using engine::RegisterTemplateComponent;
  RegisterWindowComponents();
  RegisterWidgetComponents();
  // Each window names UIAnimatedWindowBase as its base. The two failed windows reach it through
  // the BossLevelFailedWindow template, which has no entry of its own here.
  RegisterTemplateComponent<BossLevelCompletedUI, UIAnimatedWindowBase>("BossLevelCompletedUI");
  RegisterTemplateComponent<BossLevelFailedUI, UIAnimatedWindowBase>("BossLevelFailedUI");
  RegisterTemplateComponent<BossLevelFailedUINoReward, UIAnimatedWindowBase>("BossLevelFailedUINoReward");
  RegisterTemplateComponent<BossMapScreenUI, UIAnimatedWindowBase>("BossMapScreenUI");
  RegisterTemplateComponent<BossUnlockScreenUI, UIAnimatedWindowBase>("BossUnlockScreenUI");
  RegisterTemplateComponent<BossUnlockScreenStartByRewardPanel>("BossUnlockScreenStartByRewardPanel");
  RegisterTemplateComponent<BossMapList>("BossMapList");
  // PlayDefeat and PlayUnlock schedule these methods by string, so the names must match theirs
  // exactly; otherwise the callbacks waiting on the effects would not be reached.
  RegisterTemplateComponent<BossMapItem>("BossMapItem")
      .Operation("OnDefeatFinished", &BossMapItem::OnDefeatFinished)
      .Operation("OnUnlockFinished", &BossMapItem::OnUnlockFinished);
}

}  // namespace game
