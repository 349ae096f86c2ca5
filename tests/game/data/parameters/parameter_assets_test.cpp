// Loading, defaults and caching of the tuning assets; the device-tier table.
#include <gtest/gtest.h>

#include "game/data/parameters/ai_parameters.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/car_movement_parameters.h"
#include "game/data/parameters/game_parameters_by_device_tiers.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "tests/game/data/parameters/parameters_fixture.h"

namespace {

using game::EDeviceTier;

class ParameterAssetsTest : public test::ParametersTest {};

TEST_F(ParameterAssetsTest, FieldsLeftOutOfTheAssetKeepTheirDefaults) {
  // Only two keys are present, so every other value checked below comes from the record itself.
  // The fields sit at the top level here, while the camera and rewards assets wrap theirs in
  // "data".
  assets.Write("Parameters/GlobalGameParameters.json", R"({"m_OpponentCarsNumber":5,"CarsNumberInPair":3})");
  const game::GlobalGameParameters& global = game::GlobalGameParameters::Instance();
  EXPECT_EQ(global.OpponentCarsNumber(), 5);
  EXPECT_EQ(global.CarsNumberInPair, 3);
  EXPECT_TRUE(global.EnableInGameAds);
  EXPECT_FALSE(global.RaceStartCountdownEnabled);
  EXPECT_FLOAT_EQ(global.ExtraSpacingBetweenCarsOnRespawn, 1.0f);
  EXPECT_FLOAT_EQ(global.ExtraSpacingFromObstaclesOnRespawn, 5.0f);
  EXPECT_FLOAT_EQ(global.SpawnAreaMinOffsetFromTrackStart, 20.0f);
  EXPECT_FLOAT_EQ(global.SpacingBetweenCarPairs, 5.0f);
  EXPECT_FLOAT_EQ(global.SpawnAreaTrackWidthFactor, 0.8f);
  EXPECT_FLOAT_EQ(global.MainThemeMenuVolume, 1.0f);
  EXPECT_FLOAT_EQ(global.MainThemeRaceVolume, 1.0f);
  // An absent key is an ordinary case: it must not be logged as an error, unlike an absent asset.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Nothing is written to the asset folder, so the first Instance() finds no file. It logs an error
// that names the asset path and still returns a usable object. That object is cached like a loaded
// one, which is why the second call gives the same address.
TEST_F(ParameterAssetsTest, AMissingAssetIsLoggedAndGivesDefaults) {
  const game::AIParameters& ai = game::AIParameters::Instance();
  EXPECT_TRUE(ai.AICarProfiles.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Parameters/AIParameters"));
  EXPECT_EQ(&ai, &game::AIParameters::Instance());
}

// Instance() hands out one mutable object. After the file changes from 5 to 7 the count still
// reads 5, and the flag set to false by hand survives, so neither the file nor a later call
// refreshes what is in memory. Code that changes a field changes it for everyone who calls
// Instance() until the statics are reset.
TEST_F(ParameterAssetsTest, EachInstanceIsLoadedOnceAndKeptEvenWhenTheFileChanges) {
  assets.Write("Parameters/GlobalGameParameters.json", R"({"m_OpponentCarsNumber":5})");
  game::GlobalGameParameters& first = game::GlobalGameParameters::Instance();
  first.EnableInGameAds = false;
  assets.Write("Parameters/GlobalGameParameters.json", R"({"m_OpponentCarsNumber":7})");
  EXPECT_EQ(&first, &game::GlobalGameParameters::Instance());
  EXPECT_EQ(game::GlobalGameParameters::Instance().OpponentCarsNumber(), 5);
  EXPECT_FALSE(game::GlobalGameParameters::Instance().EnableInGameAds);
}

TEST_F(ParameterAssetsTest, FirstPersonAndThirdPersonCameraAssetsAreSeparate) {
  assets.Write("Parameters/CameraParameters.json", R"({"data":{"CameraFovSmoothingTime":0.3}})");
  assets.Write("Parameters/CameraParameters_FirstPerson.json", R"({"data":{"CameraFovSmoothingTime":0.1}})");
  game::CameraParameters::Data& firstPerson = game::CameraParameters::InstanceFpData();
  game::CameraParameters::Data& thirdPerson = game::CameraParameters::InstanceData();
  EXPECT_NE(&firstPerson, &thirdPerson);
  EXPECT_FLOAT_EQ(firstPerson.CameraFovSmoothingTime, 0.1f);
  EXPECT_FLOAT_EQ(thirdPerson.CameraFovSmoothingTime, 0.3f);
}

// These records are built directly, with no asset involved, so the values are the ones an asset or
// import falls back on when it omits a field. The ToJson comparisons also fix the key names, their
// order and the numbers written for enums; changing any of these changes the text.
TEST_F(ParameterAssetsTest, NewRecordsHaveTheirDocumentedDefaults) {
  const game::RewardsAndProgressionGameParameters::Data rewards;
  EXPECT_TRUE(rewards.ShowPremiumCurrency);
  EXPECT_FALSE(rewards.CanUnlockInGarage);
  EXPECT_EQ(rewards.UpgradeRewardedCurrency, 200);
  EXPECT_EQ(rewards.ShopRewardedCurrency, 200);
  EXPECT_FLOAT_EQ(rewards.DefaultProgressUnlockStep, 0.5f);
  EXPECT_FLOAT_EQ(rewards.ProgressFillDuration, 1.0f);
  EXPECT_EQ(rewards.LevelsToShowFirstChest, 2);
  EXPECT_EQ(rewards.ChestOpenLevelCount, 6);
  EXPECT_EQ(rewards.ChestCurrencyReward, 50);
  EXPECT_EQ(rewards.MaxPlayerPlaceToGetBossCup, 100);
  EXPECT_EQ(rewards.BossFailMode, game::EBossFailMode::WithReward);
  EXPECT_EQ(rewards.PassXpRewardLevelFinish, 100);
  EXPECT_EQ(rewards.PassXpRewardBossLevelFinish, 200);
  EXPECT_TRUE(rewards.isBattlepassEnabled);
  EXPECT_EQ(engine::ToJson(game::ProgressReward{}), R"({"ItemType":2,"ItemID":-1})");
  EXPECT_EQ(engine::ToJson(game::ChestReward{}), R"({"Type":0,"ItemType":2,"ItemID":-1,"CurrencyAmount":100})");
  EXPECT_EQ(engine::ToJson(game::BossSettings{}),
            R"({"Type":0,"CupCount":3,"CurrencyReward":1000,"PremiumCurrencyReward":10})");
  EXPECT_EQ(engine::ToJson(game::BattlePassPrizeSettings{}),
            R"({"Type":0,"CurrencyAmount":100,"CustomizationType":3,"CustomizationItemId":0,"PrizeContentPrefabName":""})");
}

// SetSpeedRangeMultiplier scales the torque range in place and keeps nothing of the factor. Two
// calls with 2 therefore compound: 100 to 300 becomes 200 to 600 and then 400 to 1200, while
// SpeedRangeMultiplier() still answers 1.
TEST_F(ParameterAssetsTest, CarMovementParametersDefaultsAndTheMultiplierThatIsNeverStored) {
  game::CarMovementParameters movement;
  EXPECT_FLOAT_EQ(movement.DiffGearing, 4.0f);
  ASSERT_EQ(movement.MotorTorqueOverSpeedCurve.length(), 3);
  EXPECT_FLOAT_EQ(movement.MotorTorqueOverSpeedCurve.Evaluate(50.0f), 300.0f);
  EXPECT_FLOAT_EQ(movement.MotorTorqueOverSpeedCurve.Evaluate(200.0f), 0.0f);
  movement.MotorTorqueRange = {100.0f, 300.0f};
  movement.SetSpeedRangeMultiplier(2.0f);
  movement.SetSpeedRangeMultiplier(2.0f);
  EXPECT_FLOAT_EQ(movement.MotorTorqueRange.min, 400.0f);
  EXPECT_FLOAT_EQ(movement.MotorTorqueRange.max, 1200.0f);
  EXPECT_FLOAT_EQ(movement.SpeedRangeMultiplier(), 1.0f);

  // Comparing the two texts covers each serialized field at once, including the torque range that
  // was already scaled to 400 and 1200.
  game::CarMovementParameters read;
  ASSERT_TRUE(engine::FromJson(engine::ToJson(movement), read));
  EXPECT_EQ(engine::ToJson(read), engine::ToJson(movement));
}

// Two entries carry tier 2, with steps 0.0166 and 0.01. The lookup stops at the first, so the
// order of entries in the asset decides which one counts.
TEST_F(ParameterAssetsTest, DeviceTierLookupTakesTheFirstMatchingEntry) {
  assets.Write("Parameters/GameParametersByDeviceTiers.json", R"({"gameParametersByDeviceTiers":[
    {"isMotionBlurEnabled":false,"fixedTimestep":0.03,"m_DeviceTier":0},
    {"isMotionBlurEnabled":true,"fixedTimestep":0.0166,"m_DeviceTier":2},
    {"isMotionBlurEnabled":false,"fixedTimestep":0.01,"m_DeviceTier":2}]})");
  const auto& tiers = game::GameParametersByDeviceTiers::Instance();
  const game::GameParametersByDeviceTier high = tiers.GetGameParametersByDeviceTier(EDeviceTier::High);
  EXPECT_TRUE(high.isMotionBlurEnabled);
  EXPECT_FLOAT_EQ(high.fixedTimestep, 0.0166f);
  EXPECT_EQ(tiers.GetGameParametersByDeviceTier(EDeviceTier::Low).DeviceTier(), EDeviceTier::Low);
  // This has to come before the Mid lookup, which logs an error of its own.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  // The asset has no entry for Mid. The lookup logs the tier by name and returns a fallback with
  // motion blur on and a step of 0.02, so callers get a complete record in this case too.
  const game::GameParametersByDeviceTier mid = tiers.GetGameParametersByDeviceTier(EDeviceTier::Mid);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't resolve GameParametersByDeviceTier for device tier: Mid"));
  EXPECT_EQ(mid.DeviceTier(), EDeviceTier::Mid);
  EXPECT_TRUE(mid.isMotionBlurEnabled);
  EXPECT_FLOAT_EQ(mid.fixedTimestep, 0.02f);
}

// Each line ends in a newline, the last one included, and the flag is written as True with a
// capital.
TEST_F(ParameterAssetsTest, DeviceTierTextHasThreeLines) {
  EXPECT_EQ(game::GameParametersByDeviceTier::Default().ToString(),
            "Device Tier: <b>Mid</b>\nMotion Blur Enabled: <b>True</b>\nFixed Timestep: <b>0.02</b>\n");
}

}  // namespace
