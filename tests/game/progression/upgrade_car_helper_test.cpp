// Spec and tier upgrades, their prices, prizes along the way and the choice of car to upgrade.
#include "game/progression/upgrade_car_helper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/game/progression/progression_fixture.h"

namespace {

using game::CarUpgradePrize;
using game::Spec;
using game::UpgradeCarHelper;
using Lines = std::vector<std::string>;
using PrizeType = game::CarUpgradePrize::PrizeType;

// The braces follow the order of the struct's fields, with an amount of 1 second and the stage
// last, which differs from the parameter order.
CarUpgradePrize Prize(PrizeType type, int stageIndex, bool lastStage = false) {
  return {type, 1, lastStage, stageIndex};
}

// Tests put saved levels straight into the profile and then ask UpgradeCarHelper, which reads them
// against the catalogue's tiers. Levels count from zero, so a list of 4 stages has a highest level
// of 3. The second tier of car 1 has 2 stages per spec and therefore ends at level 1.
class UpgradeCarHelperTest : public test::ProgressionTest {
 protected:
  // Car 1: two tiers with 4, 4 and 3 stages. Car 2: one tier.
  UpgradeCarHelperTest() {
    SetCars({test::MakeCar(1, {test::Tier(4, 4, 3), test::Tier(2, 2, 2)}), test::MakeCar(2, {test::Tier(3, 3, 3)})});
  }
  // The reference points into the profile, so writes through it take effect at once. The state is
  // created on first use.
  game::CarUpgradeState& State(int carId) { return profile().CarUpgradeData().GetCarUpgradeState(carId); }
  // Levels are written without payment, events or range checks, so tests can also store values
  // that the catalogue does not allow. The tier stays as it is.
  void SetLevels(int carId, int handling, int topSpeed, int acceleration) {
    State(carId).weightLevel = handling;
    State(carId).maxSpeedLevel = topSpeed;
    State(carId).accelerationLevel = acceleration;
  }
  // Prizes are reduced to numbers for easy comparison: the stage they wait at, or -1 for a
  // last-stage prize, whose StageIndex is not its target here.
  std::vector<int> PrizeTargets(int carId, bool exclude) {
    std::vector<int> targets;
    for (const CarUpgradePrize& prize : UpgradeCarHelper::GetUpgradePrizesCurrent(carId, exclude))
      targets.push_back(prize.LastStage ? -1 : prize.StageIndex);
    return targets;
  }
};

TEST_F(UpgradeCarHelperTest, LevelsValuesAndPricesOfTheCurrentTier) {
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelMax(1, Spec::Handling), 3);
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelMax(1, Spec::TopSpeed), 3);
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelMax(1, Spec::Acceleration), 2);
  // The highest levels add up as 3 + 3 + 2 = 8.
  EXPECT_EQ(UpgradeCarHelper::GetAllSpecLevelSumMax(1), 8);
  EXPECT_EQ(UpgradeCarHelper::GetSpecValueCurrent(1, Spec::Handling), 10);
  EXPECT_EQ(UpgradeCarHelper::GetSpecValueNext(1, Spec::Handling), 20);
  EXPECT_EQ(UpgradeCarHelper::GetSpecUpgradeCost(1, Spec::Handling), 100);
  EXPECT_EQ(UpgradeCarHelper::GetSpecValueMax(1, Spec::Handling), 20);  // last stage of the last tier
  // Each car counts with its last tier: car 1 reaches 20 there and car 2, with three stages,
  // reaches 30. The 40 in the first tier of car 1 does not count.
  EXPECT_EQ(UpgradeCarHelper::GetSpecValueMaxForAll(Spec::Handling), 30);
  EXPECT_EQ(UpgradeCarHelper::GetAllUpgradeStagesMax(1, Spec::Handling).size(), 2u);

  SetLevels(1, 3, 1, 2);
  EXPECT_EQ(UpgradeCarHelper::GetAllSpecLevelSumCurrent(1), 6);
  EXPECT_TRUE(UpgradeCarHelper::IsSpecMax(1, Spec::Handling));
  // At the last stage the "next" level and value repeat the current ones, 3 and 40. The cost
  // becomes the largest int, so callers have to check IsSpecMax before showing a price.
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelNext(1, Spec::Handling), 3);
  EXPECT_EQ(UpgradeCarHelper::GetSpecValueNext(1, Spec::Handling), 40);
  EXPECT_EQ(UpgradeCarHelper::GetSpecUpgradeCost(1, Spec::Handling), 2147483647);
  EXPECT_EQ(UpgradeCarHelper::GetSpecUpgradePremiumCost(1, Spec::Handling), 2147483647);
  // Handling and acceleration are full, so the minimum is the price of the one spec left, top
  // speed.
  EXPECT_EQ(UpgradeCarHelper::GetMinSpecUpgradeCost(1), 100);
  EXPECT_FALSE(UpgradeCarHelper::IsAllSpecMax(1));
  EXPECT_EQ(UpgradeCarHelper::GetCarTierLevelNext(1), 1);
  EXPECT_EQ(UpgradeCarHelper::GetAllSpecs().size(), 3u);
}

TEST_F(UpgradeCarHelperTest, SavedLevelsBeyondTheirListReadAsTheLastStage) {
  SetLevels(1, 9, -2, 3);  // a remote text left fewer stages than the save knows
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelCurrent(1, Spec::Handling), 3);
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelCurrent(1, Spec::TopSpeed), 0);
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelCurrent(1, Spec::Acceleration), 2);
  EXPECT_EQ(UpgradeCarHelper::GetSpecValueCurrent(1, Spec::Handling), 40);
  EXPECT_TRUE(UpgradeCarHelper::IsSpecMax(1, Spec::Handling));
  EXPECT_EQ(UpgradeCarHelper::GetSpecUpgradeCost(1, Spec::Handling), 2147483647);
  // The sum uses the corrected levels, 3 + 0 + 2 = 5, rather than the saved numbers, which would
  // give 10.
  EXPECT_EQ(UpgradeCarHelper::GetAllSpecLevelSumCurrent(1), 5);
}

TEST_F(UpgradeCarHelperTest, ASpecUpgradePaysBothPricesSavesThenAnnounces) {
  game::Car car = test::MakeCar(3, {test::Tier(1, 1, 1)});
  // A stage holds the price of reaching it: going from level 0 to 1 costs the 400 soft and 2
  // premium of the second stage.
  car.Tiers()[0].HandlingUpgradeValues = {test::Stage(10), test::Stage(15, 400, 2)};
  SetCars({car});
  SetBalances(500, 3);
  test::EventRecorder events;
  // The handler reads the saved text while the event is being sent, so it fails if the upgrade is
  // announced before it is saved. The recorded "spec" line below proves that the event was sent at
  // all.
  game::The::EventManager().CarSpecUpgraded.Subscribe([this](int, Spec, int) {
    EXPECT_NE(SavedProfile().find(R"({"carId":3,"carTier":0,"weightLevel":1)"), std::string::npos);
  });
  ASSERT_TRUE(UpgradeCarHelper::TryUpgradeSpec(3, Spec::Handling));
  EXPECT_EQ(events.lines, (Lines{"soft-out 500 400 CarUpgrade", "soft 100", "premium-out 3 2 CarUpgrade", "premium 1",
                                 "spec 3 Handling 1"}));
  EXPECT_FALSE(UpgradeCarHelper::TryUpgradeSpec(3, Spec::Handling));  // at the last stage
  EXPECT_EQ(events.lines.size(), 5u);
}

// The 500 soft would cover the 400, but the single premium is missing. Both balances must be
// checked before either is spent, otherwise the soft would be lost.
TEST_F(UpgradeCarHelperTest, AShortBalanceRefusesTheUpgradeAndSpendsNothing) {
  game::Car car = test::MakeCar(3, {test::Tier(1, 1, 1)});
  car.Tiers()[0].HandlingUpgradeValues = {test::Stage(10), test::Stage(15, 400, 1)};
  SetCars({car});
  SetBalances(500, 0);
  test::EventRecorder events;
  EXPECT_FALSE(UpgradeCarHelper::TryUpgradeSpec(3, Spec::Handling));
  EXPECT_TRUE(events.lines.empty());
  EXPECT_EQ(profile().CurrencyAmount(), 500);
  EXPECT_EQ(UpgradeCarHelper::GetSpecLevelCurrent(3, Spec::Handling), 0);
}

// No balance is set, and a price of 0 in both currencies must neither block the upgrade nor send
// spending events.
TEST_F(UpgradeCarHelperTest, AFreeStageSpendsNothing) {
  game::Car car = test::MakeCar(3, {test::Tier(1, 1, 1)});
  car.Tiers()[0].MaxSpeedUpgradeValues = {test::Stage(10), test::Stage(15, 0, 0)};
  SetCars({car});
  test::EventRecorder events;
  ASSERT_TRUE(UpgradeCarHelper::TryUpgradeSpec(3, Spec::TopSpeed));
  EXPECT_EQ(events.lines, (Lines{"spec 3 TopSpeed 1"}));
}

TEST_F(UpgradeCarHelperTest, TheTierRisesOnlyWithEverySpecFullAndStartsItsLevelsAgain) {
  SetBalances(10000, 0);
  // Acceleration is one level below its highest, 2, so the tier must not rise until the paid
  // upgrade below fills it.
  SetLevels(1, 3, 3, 1);
  EXPECT_FALSE(UpgradeCarHelper::TryUpgradeTier(1));
  ASSERT_TRUE(UpgradeCarHelper::TryUpgradeSpec(1, Spec::Acceleration));
  // The recorder starts after the spec upgrade so that the tier event stands alone. Raising a tier
  // costs nothing: no spending lines are expected.
  test::EventRecorder events;
  ASSERT_TRUE(UpgradeCarHelper::TryUpgradeTier(1));
  EXPECT_EQ(events.lines, (Lines{"tier 1 1"}));
  EXPECT_EQ(UpgradeCarHelper::GetCarTierLevelCurrent(1), 1);
  EXPECT_TRUE(UpgradeCarHelper::IsCarTierMax(1));
  for (Spec spec : UpgradeCarHelper::GetAllSpecs()) EXPECT_EQ(UpgradeCarHelper::GetSpecLevelCurrent(1, spec), 0);
  EXPECT_NE(SavedProfile().find(R"({"carId":1,"carTier":1,"weightLevel":0,"maxSpeedLevel":0,"accelerationLevel":0})"),
            std::string::npos);

  SetLevels(1, 1, 1, 1);  // the last tier, every spec full
  EXPECT_TRUE(UpgradeCarHelper::IsCarFullUpgraded(1));
  EXPECT_FALSE(UpgradeCarHelper::TryUpgradeTier(1));
  EXPECT_EQ(events.lines.size(), 1u);
}

TEST_F(UpgradeCarHelperTest, PrizesAreClaimedAtTheirExactLevelSum) {
  // Car 3 is not owned, so a locked shop car exists; without one, car prizes would not be offered.
  game::Car car = test::MakeCar(
      3, {test::Tier(4, 4, 3, {Prize(PrizeType::Car, 2), Prize(PrizeType::Car, 0, true)}), test::Tier(1, 1, 1)});
  SetCars({test::MakeCar(1, {test::Tier(1, 1, 1)}), car});
  struct Case {
    int handling, topSpeed, acceleration;
    int claimable;  // StageIndex, -1 for the last-stage prize, 0 for none
  };
  // A prize is due when the levels' sum equals its stage: 1 + 1 + 0 = 2 matches stage 2, while 1
  // and 3 do not. The last-stage prize waits for the full sum 3 + 3 + 2 = 8, so 7 gives nothing.
  for (const Case& c : {Case{1, 0, 0, 0}, Case{1, 1, 0, 2}, Case{2, 1, 0, 0}, Case{3, 3, 1, 0}, Case{3, 3, 2, -1}}) {
    SetLevels(3, c.handling, c.topSpeed, c.acceleration);
    // The XP prize with stage 77 is a marker: had the call returned true without filling in the
    // prize, 77 would fail the check below.
    CarUpgradePrize prize = Prize(PrizeType::XP, 77);
    const bool can = UpgradeCarHelper::CanClaimUpgradePrize(3, prize);
    EXPECT_EQ(can, c.claimable != 0) << c.handling << c.topSpeed << c.acceleration;
    if (can) {
      EXPECT_EQ(prize.LastStage ? -1 : prize.StageIndex, c.claimable);
    }
    CarUpgradePrize claimed;
    EXPECT_EQ(UpgradeCarHelper::TryClaimUpgradePrize(3, claimed), can);
  }
  SetLevels(3, 1, 1, 1);
  EXPECT_EQ(PrizeTargets(3, false), (std::vector<int>{2, -1}));
  EXPECT_EQ(PrizeTargets(3, true), (std::vector<int>{-1}));  // sum 3 has passed stage 2
  // At the full sum of 8 the last-stage prize counts as passed too, so excluding leaves nothing.
  SetLevels(3, 3, 3, 2);
  EXPECT_TRUE(PrizeTargets(3, true).empty());
}

TEST_F(UpgradeCarHelperTest, OnlyCarPrizesAreOfferedWithTheDefaultOneAtTheLastTier) {
  const std::vector<CarUpgradePrize> others{Prize(PrizeType::XP, 1), Prize(PrizeType::BossFight, 2)};
  SetCars({test::MakeCar(1, {test::Tier(2, 2, 2, others), test::Tier(2, 2, 2, others)}),
           test::MakeCar(2, {test::Tier(1, 1, 1)})});
  // XP and boss-fight prizes are filtered out, and a tier below the last gets no default in their
  // place.
  EXPECT_TRUE(PrizeTargets(1, false).empty());
  State(1).carTier = 1;
  const std::vector<CarUpgradePrize> prizes = UpgradeCarHelper::GetUpgradePrizesCurrent(1, false);
  ASSERT_EQ(prizes.size(), 1u);
  EXPECT_EQ(prizes[0].Type, PrizeType::Car);
  EXPECT_EQ(prizes[0].Amount, 1);
  EXPECT_TRUE(prizes[0].LastStage);
  EXPECT_EQ(prizes[0].StageIndex, 1);

  profile().CarDatas().Receive(2);  // no locked shop car left: nothing to offer
  EXPECT_TRUE(PrizeTargets(1, false).empty());
}

TEST_F(UpgradeCarHelperTest, AnAuthoredCarPrizeAtTheLastTierKeepsTheDefaultAway) {
  // Car 1 has a single tier, so its first tier is also its last and would get the default prize if
  // it had no car prize of its own.
  SetCars(
      {test::MakeCar(1, {test::Tier(2, 2, 2, {Prize(PrizeType::Car, 2)})}), test::MakeCar(2, {test::Tier(1, 1, 1)})});
  EXPECT_EQ(PrizeTargets(1, false), (std::vector<int>{2}));
}

TEST_F(UpgradeCarHelperTest, TheCarToUpgrade) {
  SetCars({test::MakeCar(1, {test::Tier(1, 1, 1)}), test::MakeCar(2, {test::Tier(2, 1, 1), test::Tier(1, 1, 1)}),
           test::MakeCar(3, {test::Tier(2, 1, 1), test::Tier(1, 1, 1)})});
  // The start value 0 makes the -1 visible as something the failed call wrote.
  int carId = 0;
  EXPECT_FALSE(UpgradeCarHelper::TrySelectCarForUpgrade(carId));  // one tier: never upgraded
  EXPECT_EQ(carId, -1);
  EXPECT_FALSE(UpgradeCarHelper::IsCarUpgradable(1));

  profile().CarDatas().Receive(3);
  profile().CarDatas().Receive(2);
  ASSERT_TRUE(UpgradeCarHelper::TrySelectCarForUpgrade(carId));
  EXPECT_EQ(carId, 2);  // catalogue order, not received order

  // An upgradable selected car wins over catalogue order, so 3 is chosen although 2 comes first.
  profile().CarDatas().TrySelect(3);
  ASSERT_TRUE(UpgradeCarHelper::TrySelectCarForUpgrade(carId));
  EXPECT_EQ(carId, 3);

  // The second tier has one stage per spec, so level 0 is already the highest and the car is full.
  // The choice then falls back to the other owned car that can be upgraded.
  State(3).carTier = 1;  // fully upgraded
  ASSERT_TRUE(UpgradeCarHelper::TrySelectCarForUpgrade(carId));
  EXPECT_EQ(carId, 2);
  EXPECT_TRUE(UpgradeCarHelper::AnyUpgradableCar(carId));
  EXPECT_EQ(carId, 2);
}

TEST_F(UpgradeCarHelperTest, AnUnknownCarReadsAsNothingToUpgrade) {
  SetBalances(1000, 10);
  EXPECT_EQ(UpgradeCarHelper::GetSpecValueCurrent(9, Spec::TopSpeed), 0);
  EXPECT_FALSE(UpgradeCarHelper::IsCarUpgradable(9));
  // An unknown car is neither upgradable nor unfinished, so code that loops until a car is full
  // will stop.
  EXPECT_TRUE(UpgradeCarHelper::IsCarFullUpgraded(9));
  EXPECT_FALSE(UpgradeCarHelper::TryUpgradeSpec(9, Spec::TopSpeed));
  EXPECT_FALSE(UpgradeCarHelper::TryUpgradeTier(9));
  UpgradeCarHelper::SetSpecLevelCurrent(9, Spec::TopSpeed, 2);
  EXPECT_TRUE(UpgradeCarHelper::GetUpgradePrizesCurrent(9, false).empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find Car with ID: <b>9</b>"));
  EXPECT_EQ(profile().CurrencyAmount(), 1000);
  // None of the calls may create a state for the unknown id, or the stray car would end up in the
  // player's save.
  EXPECT_EQ(profile().CarUpgradeData().States().size(), 0u);
}

TEST_F(UpgradeCarHelperTest, ASpecThatIsNoMemberIsAnArgumentError) {
  try {
    // Car 1 exists, so the error can only come from the spec, whose value lies outside the enum's
    // three members.
    UpgradeCarHelper::GetSpecLevelCurrent(1, static_cast<Spec>(3));
    FAIL() << "no error";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "spec");
  }
}

}  // namespace
