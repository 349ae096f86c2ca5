/*
 * Makes the garage's cells, grid, pages, car preview and screen available to templates under the
 * names given here. Where a page names a base, that base is registered above it: GaragePage before
 * CarGaragePage, and CosmeticGaragePage before the tyre, skin and neon pages.
 */
#include "game/ui/garage/garage_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/garage/garage_car_preview.h"
#include "game/ui/garage/garage_grid_list.h"
#include "game/ui/garage/garage_item.h"
#include "game/ui/garage/garage_pages.h"
#include "game/ui/garage/garage_screen_ui.h"

namespace game {

void RegisterGarageComponents() {
  using engine::RegisterTemplateComponent;
  RegisterRenderSceneComponents();  // the preview's scene loaders and image
  RegisterTemplateComponent<GarageItem, SelectableButton>("GarageItem");
  RegisterTemplateComponent<GarageGridList>("GarageGridList");
  // This name must match the string that RebuildAll passes to Invoke for the delayed call.
  RegisterTemplateComponent<GaragePage>("GaragePage").Operation("RefreshFade", &GaragePage::RefreshFade);
  RegisterTemplateComponent<CarGaragePage, GaragePage>("CarGaragePage");
  RegisterTemplateComponent<CosmeticGaragePage, GaragePage>("CosmeticGaragePage");
  RegisterTemplateComponent<TireGaragePage, CosmeticGaragePage>("TireGaragePage");
  RegisterTemplateComponent<SkinGaragePage, CosmeticGaragePage>("SkinGaragePage");
  RegisterTemplateComponent<NeonGaragePage, CosmeticGaragePage>("NeonGaragePage");
  RegisterTemplateComponent<GarageCarPreview>("GarageCarPreview");
  RegisterTemplateComponent<GarageScreenUI, UIAnimatedWindowBase>("GarageScreenUI");
}

}  // namespace game
