/*
 * Routes the interstitial and rate-app requests to whichever adverts object is set, or to the
 * publisher SDK when none is.
 */
#include "game/flow/level/level_adverts.h"

#include "sdk/publisher/zunder.h"

namespace game {
namespace {

constexpr const char* kInterstitialLevelsPlacement = "ad_interstitial_levels";

class PublisherLevelAdverts final : public ILevelAdverts {
 public:
  void ShowInterstitial() override { sdk::publisher::Zunder::ShowInterstitial(kInterstitialLevelsPlacement); }
  void RequestRateApp() override { sdk::publisher::Zunder::RequestRateApp(); }
};

// Not owned: the object set here must stay alive until SetCurrent replaces it or clears it with
// null.
ILevelAdverts* s_Current = nullptr;

}  // namespace

ILevelAdverts& ILevelAdverts::Current() {
  static PublisherLevelAdverts publisher;
  return s_Current != nullptr ? *s_Current : publisher;
}

void ILevelAdverts::SetCurrent(ILevelAdverts* adverts) { s_Current = adverts; }

}  // namespace game
