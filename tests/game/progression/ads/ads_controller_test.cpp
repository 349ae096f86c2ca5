// Adverts go to the publisher SDK under the placement names of the offers; the reward's answer
// comes back on a later frame.
#include "game/progression/ads/ads_controller.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/utils/static_instances.h"
#include "game/progression/ads/ad_placement_type_extensions.h"
#include "sdk/publisher/zunder.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::AdPlacementTypeExtensions;
using game::AdsController;
using game::EAdPlacementType;
using sdk::publisher::Zunder;

class AdsControllerTest : public test::EngineTest {
 protected:
  AdsControllerTest() {
    framework::StaticInstances::ResetForTests();
    Zunder::StandIn().settings.analyticsFile = "-";
  }
  ~AdsControllerTest() override { framework::StaticInstances::ResetForTests(); }
};

// Values 9 and -1 lie just outside the named placements and are cast in on purpose, to pin what
// the lookup gives for a number that no offer uses. The number is streamed into the failure
// message because the names alone would not tell which row broke.
TEST(AdPlacementTypeExtensions, NamesEveryPlacementAndNothingElse) {
  const std::vector<std::pair<int, std::string>> table = {
      {0, "ad_rewarded_shop"},
      {1, "ad_rewarded_rewardincrease"},
      {2, "ad_rewarded_claimreward"},
      {3, "ad_rewarded_chests"},
      {4, "ad_rewarded_pitstopScreen_money"},
      {5, "ad_rewarded_PuchaseCarScreen_money"},
      {6, "ad_rewarded_skip_boss"},
      {7, "ad_rewarded_bossReward_increase"},
      {8, "ad_rewarded_boss_start_type_rewarded_video"},
      {9, ""},
      {-1, ""},
  };
  for (const auto& [value, name] : table)
    EXPECT_EQ(AdPlacementTypeExtensions::ToZunderPlacementName(static_cast<EAdPlacementType>(value)), name) << value;
}

TEST_F(AdsControllerTest, RewardedAdvertIsShownUnderItsPlacementAndAnswersOnALaterFrame) {
  const AdsController& ads = AdsController::Instance();
  EXPECT_TRUE(ads.IsRewardedAvailable(EAdPlacementType::Chests));
  EXPECT_FALSE(ads.IsRewardedAvailable(static_cast<EAdPlacementType>(9)));  // no placement name

  // The advert still counts as available and is still shown; the failure appears in the answer,
  // which is false. That is why the placement is expected in rewardedShown below although nothing
  // was earned.
  Zunder::StandIn().settings.adverts.rewardedFails = true;
  // An optional keeps "no answer yet" apart from "answered no reward"; a plain bool starting at
  // false would pass this test even if the callback were not called.
  std::optional<bool> earned;
  ads.ShowRewarded(EAdPlacementType::BossSkip, [&](bool reward) { earned = reward; });
  EXPECT_FALSE(earned.has_value());
  Frame();
  ASSERT_TRUE(earned.has_value());
  EXPECT_FALSE(*earned);
  EXPECT_EQ(Zunder::StandIn().rewardedShown, std::vector<std::string>{"ad_rewarded_skip_boss"});

  // Availability is read at the time of the call: the same controller said yes for Chests above
  // and must now say no.
  Zunder::StandIn().settings.adverts.rewardedAvailable = false;
  EXPECT_FALSE(ads.IsRewardedAvailable(EAdPlacementType::Chests));
}

TEST_F(AdsControllerTest, InterstitialGoesUnderTheLevelsPlacement) {
  AdsController::Instance().ShowInterstitial();
  EXPECT_EQ(Zunder::StandIn().interstitialsShown, std::vector<std::string>{"ad_interstitial_levels"});
}

// Every switch of the stand-in, as an offer window and the level transition meet it.
TEST_F(AdsControllerTest, AdvertSwitchesDecideAvailabilityRewardAndInterstitial) {
  struct Case {
    bool rewardedAvailable, rewardedFails, interstitialAvailable, interstitialFails;
    bool offered, earned, interstitialShown;
  };
  const Case cases[] = {
      {true, false, true, false, true, true, true},
      {true, true, true, false, true, false, true},
      {false, false, false, false, false, false, false},
      {true, false, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    // Without a reset per case the record of interstitials would grow from row to row, and the
    // second row would count 2 instead of 1.
    framework::StaticInstances::ResetForTests();
    Zunder::StandIn().settings.analyticsFile = "-";
    Zunder::StandIn().settings.adverts = {c.rewardedAvailable, c.rewardedFails, c.interstitialAvailable,
                                          c.interstitialFails};
    const AdsController& ads = AdsController::Instance();
    EXPECT_EQ(ads.IsRewardedAvailable(EAdPlacementType::CurrencyIncrease), c.offered);
    std::optional<bool> earned;
    ads.ShowRewarded(EAdPlacementType::CurrencyIncrease, [&](bool reward) { earned = reward; });
    Frame();
    ASSERT_TRUE(earned.has_value());
    EXPECT_EQ(*earned, c.earned);
    ads.ShowInterstitial();
    EXPECT_EQ(Zunder::StandIn().interstitialsShown.size(), c.interstitialShown ? 1u : 0u);
  }
}

}  // namespace
