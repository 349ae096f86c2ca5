#pragma once
// The advert call of the level transition, behind a small interface so the adverts controller can
// take it over when it lands; until then it goes straight to the publisher SDK.
namespace game {

class ILevelAdverts {
 public:
  virtual ~ILevelAdverts() = default;
  virtual void ShowInterstitial() = 0;
  virtual void RequestRateApp() = 0;

  // The publisher SDK's calls unless another was set.
  static ILevelAdverts& Current();
  // Null goes back to the SDK's calls.
  static void SetCurrent(ILevelAdverts* adverts);
};

}  // namespace game
