#pragma once
// Rewarded and interstitial adverts through the publisher SDK. Holds no state: the windows that
// offer a reward ask here and pay it in their close callback; the level transition shows the
// interstitial. Reached through The::AdsController().
#include <functional>

#include "framework/pools/singletone.h"
#include "game/data/types/ad_placement_type.h"

namespace game {

class AdsController : public framework::Singletone<AdsController> {
 public:
  static constexpr const char* kInterstitialPlacement = "ad_interstitial_levels";

  bool IsRewardedAvailable(EAdPlacementType placement) const;
  // `onClosed` gets true when the reward was earned; it runs on a later frame, never inside this call.
  void ShowRewarded(EAdPlacementType placement, std::function<void(bool)> onClosed) const;
  void ShowInterstitial() const;

 private:
  friend class framework::Singletone<AdsController>;
  AdsController() = default;
};

}  // namespace game
