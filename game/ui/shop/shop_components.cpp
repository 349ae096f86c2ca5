/*
 * Makes the shop's cells, rows, panel and windows known to the template system, each under a fixed
 * string name, after running the registrations for windows, widgets and render scenes.
 */
#include "game/ui/shop/shop_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/render_scenes/preview_scenes.h"
#include "game/ui/shop/car_unlock_panel.h"
#include "game/ui/shop/car_unlock_screen_ui.h"
#include "game/ui/shop/cars_offer_screen_ui.h"
#include "game/ui/shop/shop_grid_list.h"
#include "game/ui/shop/shop_item.h"
#include "game/ui/shop/store_product_item.h"
#include "game/ui/shop/store_screen_ui.h"
#include "game/ui/widgets/widget_components.h"
#include "game/ui/windows/window_components.h"

namespace game {

void RegisterShopComponents() {
  using engine::RegisterTemplateComponent;
  RegisterWindowComponents();
  RegisterWidgetComponents();
  RegisterRenderSceneComponents();  // the windows' scene loaders
  // The string is the name the component is registered under. It is separate from the C++ type
  // name, so renaming a class does not change it.
  RegisterTemplateComponent<ShopItem>("ShopItem");
  RegisterTemplateComponent<ShopGridList>("ShopGridList");
  RegisterTemplateComponent<StoreProductItem>("StoreProductItem");
  RegisterTemplateComponent<StoreProductList>("StoreProductList");
  RegisterTemplateComponent<CarUnlockPanel>("CarUnlockPanel");
  // The windows also pass UIAnimatedWindowBase as a second type, which the cells, rows and panel
  // above do not.
  RegisterTemplateComponent<CarsOfferScreenUI, UIAnimatedWindowBase>("CarsOfferScreenUI");
  RegisterTemplateComponent<CarUnlockScreenUI, UIAnimatedWindowBase>("CarUnlockScreenUI");
  RegisterTemplateComponent<StoreScreenUI, UIAnimatedWindowBase>("StoreScreenUI");
}

}  // namespace game
