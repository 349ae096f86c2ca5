/*
 * Makes the upgrade screen's component types known to the template system by name. The names are
 * the keys given for each type, so renaming one here means renaming it wherever templates use it.
 */
#include "game/ui/upgrade/upgrade_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/upgrade/prize_buble.h"
#include "game/ui/upgrade/spec_upgrade_panel.h"
#include "game/ui/upgrade/upgrade_prize_panel.h"
#include "game/ui/upgrade/upgrade_screen_ui.h"

namespace game {

void RegisterUpgradeComponents() {
  using engine::RegisterTemplateComponent;
  RegisterRenderSceneComponents();  // the pit stop's scene loader
  RegisterTemplateComponent<SpecUpgradePanel>("SpecUpgradePanel");
  RegisterTemplateComponent<PrizeBuble>("PrizeBuble");
  RegisterTemplateComponent<UpgradePrizePanel>("UpgradePrizePanel");
  RegisterTemplateComponent<UpgradeScreenUI, UIAnimatedWindowBase>("UpgradeScreenUI");
}

}  // namespace game
