/*
 * Chooses between a billboard's advert and its fixed picture, and keeps the statistics overlay in
 * step with the controller's flag. The choice is made at creation; after that Update can only move
 * the billboard to the fixed picture.
 */
#include "game/progression/ingame_ads/ingame_ad_texture_handler.h"

#include "game/progression/ingame_ads/billboard_fixed_picture.h"
#include "game/progression/ingame_ads/ingame_ads_controller.h"

namespace game {

void InGameAdTextureHandler::SetFallback(bool fallback) {
  // The advert texture must let go of its renderer too, or it could go on driving the one hidden
  // below.
  if (animTexture) animTexture->SetDrivesRenderer(!fallback);
  if (adMeshRend) adMeshRend->SetEnabled(!fallback);
  if (fallbackMeshRend) fallbackMeshRend->SetEnabled(fallback);
}

void InGameAdTextureHandler::OnCreate() {
  // A billboard placed from a level has no material on its fixed picture yet: the game's own.
  if (fallbackMeshRend && !fallbackMeshRend->sharedMaterial())
    fallbackMeshRend->SetSharedMaterial(BillboardFixedPictureMaterial());
  const bool hasAdvert = animTexture && animTexture->AdvertTexture() != nullptr;
  SetFallback(!InGameAdsController::AdsEnabled() || !hasAdvert);
}

void InGameAdTextureHandler::Update() {
  if (InGameAdsController::AdsEnabled()) return;
  SetFallback(true);
  // The fallback is final for this billboard: with Update off, turning the switch back on does not
  // restore the advert.
  SetEnabled(false);
}

void InGameAdTextureHandler::OnEnable() {
  // The event reports only changes, so the present value is applied by hand first.
  ShowStatsOverlay(InGameAdsController::ShowStats());
  InGameAdsController::OnStatsShowChanged.Subscribe({this, &InGameAdTextureHandler::ShowStatsOverlay});
}

void InGameAdTextureHandler::OnDisable() {
  InGameAdsController::OnStatsShowChanged.Unsubscribe({this, &InGameAdTextureHandler::ShowStatsOverlay});
}

void InGameAdTextureHandler::ShowStatsOverlay(bool show) {
  if (animTextureStats) animTextureStats->SetEnabled(show);
}

}  // namespace game
