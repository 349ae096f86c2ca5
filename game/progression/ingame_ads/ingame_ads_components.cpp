/*
 * Makes the billboard handler and the advert controller available to templates by name. The
 * engine's renderers and the SDK's own advert components are registered first, since a billboard
 * refers to both.
 */
#include "game/progression/ingame_ads/ingame_ads_components.h"

#include "engine/render/render_components.h"
#include "engine/resources/template_fields.h"
#include "game/progression/ingame_ads/ingame_ad_texture_handler.h"
#include "game/progression/ingame_ads/ingame_ads_controller.h"
#include "sdk/ingame_ads/ingame_ads_sdk.h"

namespace game {

void RegisterInGameAdsComponents() {
  engine::RegisterRenderComponents();  // a billboard's advert and fixed picture are renderers of the level
  sdk::ingame_ads::RegisterInGameAdsComponents();
  // The mode switches are static, so the operations ignore the component they are called on.
  engine::RegisterTemplateComponent<InGameAdsController>("InGameAdsController")
      .Operation("SetMenuMode", [](engine::Component&) { InGameAdsController::SetMenuMode(); })
      .Operation("SetUsualMode", [](engine::Component&) { InGameAdsController::SetUsualMode(); });
  engine::RegisterTemplateComponent<InGameAdTextureHandler>("InGameAdTextureHandler");
}

}  // namespace game
