/*
 * Registers the season-pass component classes under the names templates use for them, after the
 * window and widget components. It is one flat list, so a new season-pass component needs its own
 * line here.
 */
#include "game/ui/season_pass/season_pass_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/season_pass/battle_pass_combined_prize_item.h"
#include "game/ui/season_pass/battle_pass_prize_content_ui.h"
#include "game/ui/season_pass/battle_pass_prize_item.h"
#include "game/ui/season_pass/battle_pass_prize_list.h"
#include "game/ui/season_pass/battle_pass_screen_ui.h"
#include "game/ui/season_pass/battle_pass_widgets.h"
#include "game/ui/widgets/widget_components.h"
#include "game/ui/windows/window_components.h"

namespace game {

void RegisterSeasonPassComponents() {
  using engine::RegisterTemplateComponent;
  using framework::AnimatedButton;
  // Comes before the classes below, since the screen at the end names a window class as its base.
  RegisterWindowComponents();
  RegisterWidgetComponents();
  RegisterTemplateComponent<BattlePassPrizeCurrencyContentUI>("BattlePassPrizeCurrencyContentUI");
  RegisterTemplateComponent<BattlePassPrizeCustomizationContentUI>("BattlePassPrizeCustomizationContentUI");
  RegisterTemplateComponent<BattlePassPrizeItem>("BattlePassPrizeItem");
  RegisterTemplateComponent<BattlePassStageState>("BattlePassStageState");
  RegisterTemplateComponent<BattlePassCombinedPrizeItem>("BattlePassCombinedPrizeItem");
  // The second type argument names the C++ base and has to agree with the class declaration; the
  // screen below does the same with its window base.
  RegisterTemplateComponent<BattlePassUnlockNextStageButton, AnimatedButton>("BattlePassUnlockNextStageButton");
  RegisterTemplateComponent<BattlePassHeaderCurrencyGroup>("BattlePassHeaderCurrencyGroup");
  RegisterTemplateComponent<BattlePassExperienceTextValue>("BattlePassExperienceTextValue");
  RegisterTemplateComponent<BattlePassProgressBar>("BattlePassProgressBar");
  // The operation publishes the method under a string, which does not follow along if the method
  // is renamed in C++.
  RegisterTemplateComponent<BattlePassPremiumIcon>("BattlePassPremiumIcon")
      .Operation("PlayPremiumUnlock", &BattlePassPremiumIcon::PlayPremiumUnlock);
  RegisterTemplateComponent<BattlePassPrizeList>("BattlePassPrizeList");
  RegisterTemplateComponent<BattlePassScreenUI, UIAnimatedWindowBase>("BattlePassScreenUI");
}

}  // namespace game
