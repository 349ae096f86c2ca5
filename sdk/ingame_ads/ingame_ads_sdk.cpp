/*
 * Puts advert pictures on billboards. Enabling a billboard's component or setting its drive flag
 * leads to the same paint step, which fetches the picture by name and makes it the main texture of
 * the renderer's material. Registration makes the components known to templates by name.
 */
#include "sdk/ingame_ads/ingame_ads_sdk.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/template_fields.h"
#include "sdk/ingame_ads/advert_pictures.h"

namespace sdk::ingame_ads {

void AdAnimatedTexture::OnEnable() { Paint(); }

void AdAnimatedTexture::SetDrivesRenderer(bool drives) {
  drivesRenderer_ = drives;
  Paint();
}

const std::shared_ptr<engine::Texture2D>& AdAnimatedTexture::AdvertTexture() {
  // The attempt is remembered, not just its result, so a missing picture is not looked up again; a
  // later change of `advert` has no effect here.
  if (lookedUp_) return texture_;
  lookedUp_ = true;
  texture_ = AdvertPicture(advert);
  if (texture_ == nullptr)
    engine::Log::Warning(
        engine::Format("Billboard \"{0}\": the advertising SDK has no advert \"{1}\".", gameObject().name(), advert));
  return texture_;
}

void AdAnimatedTexture::Paint() {
  // The lookup comes last, so painting a billboard that does not drive its renderer gives no
  // warning.
  if (!drivesRenderer_ || !targetRenderer || AdvertTexture() == nullptr) return;
  // A billboard placed from a template has no material of its own yet: it gets a lit one.
  if (!targetRenderer->sharedMaterial()) targetRenderer->SetMaterials({std::make_shared<engine::Material>(kShaderName)});
  targetRenderer->material()->SetMainTexture(AdvertTexture());
}

void RegisterInGameAdsComponents() {
  engine::RegisterTemplateComponent<AdAnimatedTexture>("AdAnimatedTexture");
  engine::RegisterTemplateComponent<AdStatsOverlay>("AdStatsOverlay");
}

}  // namespace sdk::ingame_ads
