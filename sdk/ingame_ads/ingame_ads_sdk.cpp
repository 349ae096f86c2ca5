#include "sdk/ingame_ads/ingame_ads_sdk.h"

#include <vector>

#include "engine/resources/template_fields.h"

namespace sdk::ingame_ads {

void AdAnimatedTexture::OnEnable() { Paint(); }

void AdAnimatedTexture::SetDrivesRenderer(bool drives) {
  drivesRenderer_ = drives;
  Paint();
}

const std::shared_ptr<engine::Texture2D>& AdAnimatedTexture::AdvertTexture() {
  if (texture_) return texture_;
  texture_ = std::make_shared<engine::Texture2D>(kTextureSize, kTextureSize);
  const engine::Color32 stripe = engine::Color32::From(advertColor);
  const engine::Color32 background = engine::Color32::From(backgroundColor);
  std::vector<engine::Color32> pixels(static_cast<size_t>(kTextureSize * kTextureSize));
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x)
      pixels[static_cast<size_t>(y * kTextureSize + x)] = ((x + y) / 4) % 2 == 0 ? stripe : background;
  texture_->SetPixels32(pixels);
  texture_->Apply();
  return texture_;
}

void AdAnimatedTexture::Paint() {
  if (!drivesRenderer_ || !targetRenderer) return;
  // A billboard placed from a template has no material of its own yet: it gets a lit one.
  if (!targetRenderer->sharedMaterial()) targetRenderer->SetMaterials({std::make_shared<engine::Material>(kShaderName)});
  targetRenderer->material()->SetMainTexture(AdvertTexture());
}

void RegisterInGameAdsComponents() {
  engine::RegisterTemplateComponent<AdAnimatedTexture>("AdAnimatedTexture");
  engine::RegisterTemplateComponent<AdStatsOverlay>("AdStatsOverlay");
}

}  // namespace sdk::ingame_ads
