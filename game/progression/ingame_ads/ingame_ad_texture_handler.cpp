#include "game/progression/ingame_ads/ingame_ad_texture_handler.h"

#include "game/progression/ingame_ads/ingame_ads_controller.h"

namespace game {

void InGameAdTextureHandler::SetFallback(bool fallback) {
  if (animTexture) animTexture->SetDrivesRenderer(!fallback);
  if (adMeshRend) adMeshRend->SetEnabled(!fallback);
  if (fallbackMeshRend) fallbackMeshRend->SetEnabled(fallback);
}

void InGameAdTextureHandler::OnCreate() {
  if (!InGameAdsController::AdsEnabled()) SetFallback(true);
}

void InGameAdTextureHandler::Update() {
  if (InGameAdsController::AdsEnabled()) return;
  SetFallback(true);
  SetEnabled(false);
}

void InGameAdTextureHandler::OnEnable() {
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
