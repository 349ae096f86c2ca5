/*
 * Passes advert requests to the publisher SDK, naming the placement the same way for the check and
 * the showing.
 */
#include "game/progression/ads/ads_controller.h"

#include "game/progression/ads/ad_placement_type_extensions.h"
#include "sdk/publisher/zunder.h"

namespace game {

using sdk::publisher::Zunder;

bool AdsController::IsRewardedAvailable(EAdPlacementType placement) const {
  return Zunder::IsRewardedAvailable(AdPlacementTypeExtensions::ToZunderPlacementName(placement));
}

void AdsController::ShowRewarded(EAdPlacementType placement, std::function<void(bool)> onClosed) const {
  // No handle to the callback is kept, so whatever it captures must stay valid until it runs.
  Zunder::ShowRewarded(AdPlacementTypeExtensions::ToZunderPlacementName(placement), std::move(onClosed));
}

void AdsController::ShowInterstitial() const { Zunder::ShowInterstitial(kInterstitialPlacement); }

}  // namespace game
