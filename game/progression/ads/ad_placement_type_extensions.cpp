/*
 * Gives each rewarded offer its fixed placement string, which serves both the advert requests and
 * the analytics report of a presented offer.
 */
#include "game/progression/ads/ad_placement_type_extensions.h"

namespace game {

std::string_view AdPlacementTypeExtensions::ToZunderPlacementName(EAdPlacementType placement) {
  switch (placement) {
    case EAdPlacementType::Shop: return "ad_rewarded_shop";
    case EAdPlacementType::CurrencyIncrease: return "ad_rewarded_rewardincrease";
    case EAdPlacementType::ClaimReward: return "ad_rewarded_claimreward";
    case EAdPlacementType::Chests: return "ad_rewarded_chests";
    case EAdPlacementType::CarUpgradeScreen: return "ad_rewarded_pitstopScreen_money";
    case EAdPlacementType::CarsOfferScreen: return "ad_rewarded_PuchaseCarScreen_money";
    case EAdPlacementType::BossSkip: return "ad_rewarded_skip_boss";
    case EAdPlacementType::BossRewardIncrease: return "ad_rewarded_bossReward_increase";
    case EAdPlacementType::StartBossByReward: return "ad_rewarded_boss_start_type_rewarded_video";
  }
  // Without a default case a compiler can warn about an unnamed new member; only a value outside
  // the enum should get here.
  return {};
}

}  // namespace game
