// The analytics lines a run of the game writes, read back from the stand-in's file byte for byte:
// the payload fields keep their declared order, positions and times round halves to even.
#include "game/progression/analytics/analytics_data_collector.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/data/catalogues/car_cosmetics.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/progression/analytics/item_unlock_currency_source_extensions.h"
#include "game/progression/unlock_common_helper.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/cars/car_crash_data.h"
#include "game/race/cars/player_car_actor.h"
#include "sdk/publisher/zunder.h"
#include "tests/game/progression/progression_fixture.h"

namespace {

using game::CarCrashData;
using game::ECarCrashReason;
using game::EUnlockableItemType;
using sdk::publisher::Zunder;

class AnalyticsTest : public test::ProgressionTest {
 protected:
  // The order matters. The output file is set before anything can be written, then the catalogues
  // and profile are filled, and the collector comes last. Its Instance() call is made for its
  // effect: the tests just raise events, so the collector has to exist by then to hear them.
  AnalyticsTest() {
    file = assets.base / "data" / "analytics.jsonl";
    Zunder::StandIn().settings.analyticsFile = file;
    // Levels are addressed by their index in this list: LevelStarting with 0 gives the tag
    // Level_01, and with 1 Level_05, to which the boss's name is added.
    assets.Write("LevelConfigs/RELEASE_LevelsConfig.json",
                 R"({"m_LevelConfigs":[{"levelPrefabName":"Level_01"},{"levelPrefabName":"Level_05","bossLevel":true}]})");
    SetCars({test::MakeCar(1, {test::Tier(2, 2, 2), test::Tier(2, 2, 2)}), test::MakeCar(2, {test::Tier(2, 2, 2)})});
    game::The::CarsBank().Cars()[0].carName = "Rex";
    game::The::CarsBank().Cars()[1].carName = "Vox";
    // Skin 2 gets a readable name because the item lines are built from it, as in Skin_Red. Skin 1
    // needs none, as no test reports it.
    game::CarSkin red = test::MakeCosmetic<game::CarSkin>(2);
    red.skinName = framework::LocalizedText("", "Red");
    SetSkins({test::MakeCosmetic<game::CarSkin>(1), red});
    SetTires({test::MakeCosmetic<game::CarTire>(1)});
    SetNeons({test::MakeCosmetic<game::CarNeon>(1)});
    rewards().Bosses = {game::BossSettings{game::EBoss::Chen, 3, 1000, 10}};
    profile().OnLevelCompleted(0);
    profile().OnLevelCompleted(0);  // two races played: this is race 3

    player = engine::GameObject::Create("Player", nullptr, false)->AddComponent<game::PlayerCarActor>();
    bot = engine::GameObject::Create("Bot", nullptr, false)->AddComponent<game::AICarActor>();
    game::AnalyticsDataCollector::Instance();
  }

  // The file is opened afresh on each call, so a test can read it at any point. If nothing was
  // written and the file does not exist, the result is empty.
  std::vector<std::string> Lines() const {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A crash as the car raises it: the crash (or the obstacle hit), then the car is dead.
  void Crash(game::CarActor* car, const CarCrashData& crash, bool obstacle) {
    // The cause is raised before the death, as the pair of lines in the file shows: player_died
    // with the reason, then level_failed. Obstacle hits and other crashes travel on separate
    // events, and the collector counts them separately as obstacles and falls.
    game::EventManager& events = game::The::EventManager();
    (obstacle ? events.CarCollidedWithObstacle : events.CarCrashDetected).Invoke(car, crash);
    events.CarDead.Invoke(car);
  }

  std::filesystem::path file;
  game::PlayerCarActor* player = nullptr;
  game::AICarActor* bot = nullptr;
};

// One won race with three deaths of the player. The bot's crashes are mixed in to show that they
// neither write lines nor raise the player's counters: the final line has 2 obstacles and 1 fall,
// not 3 and 2.
TEST_F(AnalyticsTest, CommonRaceWithTwoObstacleHitsAndAFall) {
  game::EventManager& events = game::The::EventManager();
  events.LevelStarting.Invoke(0);
  Frames(10, 0.25f);  // 2.5 s: rounds to 2
  // Each half goes to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and the distance 10.5
  // becomes 10. The -0.5 becomes 0 and must be written without a minus sign.
  Crash(player, CarCrashData({2.5f, -0.5f, 3.5f}, 10.5f, ECarCrashReason::ObstacleCollision), true);
  Crash(bot, CarCrashData({1.0f, 1.0f, 1.0f}, 5.0f, ECarCrashReason::OffTrack), false);  // reports nothing
  events.CarCollidedWithObstacle.Invoke(bot, CarCrashData());
  // The clock runs on from the start of the level and is not restarted by a death, so these four
  // frames make 2.5 + 1.0 = 3.5 s.
  Frames(4, 0.25f);  // 3.5 s: rounds to 4
  // The negative side follows the same rule: -2.5 becomes -2, not -3. The distance 11.5 goes up to
  // 12, where 10.5 went down to 10.
  Crash(player, CarCrashData({-2.5f, 0.49f, 1.5f}, 11.5f, ECarCrashReason::ObstacleCollision), true);
  // No frame passes between this fall and the hit before it, so both report t 4, while
  // death_number still moves on to 3.
  Crash(player, CarCrashData({100.2f, 0.0f, -7.6f}, 250.0f, ECarCrashReason::OffTrack), false);
  events.PlayerCarPlaceInRaceChanged.Invoke(3);
  // The last place reported wins, so the completion line says 2.
  events.PlayerCarPlaceInRaceChanged.Invoke(2);
  // With this win the profile holds three finished races, yet the completion must carry number 3
  // like the start of the same race, not 4.
  profile().OnLevelCompleted(0);  // the race completion counts the race before the event
  events.LevelCompleted.Invoke(true);

  // The same text serves all three deaths, since a level_failed line carries no death number,
  // place or counters.
  const std::string fail =
      R"({"call":"level_failed","levelTag":"Level_01","levelNumber":3,"score":0,)"
      R"("customData":"{\"carNameAndLevel\":\"Rex_1\",\"matchType\":\"classic\"}"})";
  // For the race lines customData is itself JSON packed into a string, hence the escaped quotes.
  // Comparing whole lines therefore also fixes the order of the inner fields.
  const std::vector<std::string> expected = {
      R"({"call":"level_started","levelTag":"Level_01","levelNumber":3,"score":0,)"
      R"("customData":"{\"carNameAndLevel\":\"Rex_1\",\"matchType\":\"classic\"}"})",
      R"({"call":"event","name":"player_died","data":"{\"levelTag\":\"Level_01\",\"carNameAndLevel\":\"Rex_1\",)"
      R"(\"death_number\":1,\"x\":2,\"y\":0,\"z\":4,\"t\":2,\"distanceFromStart\":10,\"reason\":\"ObstacleCollision\"}"})",
      fail,
      R"({"call":"event","name":"player_died","data":"{\"levelTag\":\"Level_01\",\"carNameAndLevel\":\"Rex_1\",)"
      R"(\"death_number\":2,\"x\":-2,\"y\":0,\"z\":2,\"t\":4,\"distanceFromStart\":12,\"reason\":\"ObstacleCollision\"}"})",
      fail,
      R"({"call":"event","name":"player_died","data":"{\"levelTag\":\"Level_01\",\"carNameAndLevel\":\"Rex_1\",)"
      R"(\"death_number\":3,\"x\":100,\"y\":0,\"z\":-8,\"t\":4,\"distanceFromStart\":250,\"reason\":\"OffTrack\"}"})",
      fail,
      R"({"call":"level_completed","levelTag":"Level_01","levelNumber":3,"score":0,)"
      R"("customData":"{\"carNameAndLevel\":\"Rex_1\",\"matchType\":\"classic\",\"falls\":1,\"obstacles\":2,\"place\":2}"})",
  };
  EXPECT_EQ(Lines(), expected);
}

TEST_F(AnalyticsTest, BossAttemptTagsTheBossAndCountsTheAttempt) {
  // The boss state lives in static helpers and is read when an event is handled, so it has to be
  // set before LevelStarting for the tag and the attempt to appear in the first line.
  game::BossFightHelper::SetIsBossLevel(true);
  game::BossFightHelper::SetCurrentBossIndex(0);
  game::BossFightHelper::SetCurrentAttemptCount(2);
  game::EventManager& events = game::The::EventManager();
  events.LevelStarting.Invoke(1);
  events.PlayerCarPlaceInRaceChanged.Invoke(4);
  events.LevelCompleted.Invoke(false);  // a lost race is not counted: still race 3
  // The attempt is changed between two events to show that it is read afresh: the start and the
  // completion say boss_attempt_2, the skip says boss_attempt_3. The place and the counters
  // outlive the end of the level, so the skip still reports place 4.
  game::BossFightHelper::SetCurrentAttemptCount(3);
  events.BossLevelSkipped.Invoke();

  const std::vector<std::string> expected = {
      R"({"call":"level_started","levelTag":"Level_05_Chen","levelNumber":3,"score":0,)"
      R"("customData":"{\"carNameAndLevel\":\"Rex_1\",\"matchType\":\"boss_attempt_2\"}"})",
      R"({"call":"level_completed","levelTag":"Level_05_Chen","levelNumber":3,"score":0,)"
      R"("customData":"{\"carNameAndLevel\":\"Rex_1\",\"matchType\":\"boss_attempt_2\",\"falls\":0,\"obstacles\":0,\"place\":4}"})",
      R"({"call":"event","name":"boss_skip","data":"{\"carNameAndLevel\":\"Rex_1\",\"matchType\":\"boss_attempt_3\",)"
      R"(\"levelTag\":\"Level_05_Chen\",\"falls\":0,\"obstacles\":0,\"place\":4}"})",
  };
  EXPECT_EQ(Lines(), expected);
}

TEST_F(AnalyticsTest, ItemsReceivedAndLostCountWhatIsOwned) {
  // Tyre 1, skin 1 and neon 1 are owned from the start: the first extra skin reports 4 - 1 - 1.
  game::UnlockCommonHelper::UnlockItem(EUnlockableItemType::Skin, 2, game::UnlockSource::BattlePass,
                                       game::EItemUnlockCurrencySource::BattlePass);
  // Cars are counted apart from customization: this line says 1 although a skin was received just
  // before. The currency source decides sourceType, here 3, while the unlock source goes by name
  // into customData.
  game::UnlockCommonHelper::UnlockItem(EUnlockableItemType::Car, 2, game::UnlockSource::Shop,
                                       game::EItemUnlockCurrencySource::SofCurrency);
  // Just the event is raised, so the profile still owns all four customization items. A loss
  // reports 4 - 1 = 3, without the second subtraction made for an item received.
  game::The::EventManager().ItemLost.Invoke(2, EUnlockableItemType::Skin, game::UnlockSource::Chest,
                                            game::EItemUnlockCurrencySource::Ads);
  const std::vector<std::string> expected = {
      R"({"call":"item_received","itemName":"Skin_Red","count":2,"sourceType":1,)"
      R"("customData":{"ItemCategory":"Customization","UnlockSource":"BattlePass"}})",
      R"({"call":"item_received","itemName":"Car_Vox","count":1,"sourceType":3,)"
      R"("customData":{"ItemCategory":"Car","UnlockSource":"Shop"}})",
      R"({"call":"item_lost","itemName":"Skin_Red","count":3,"sourceType":2,)"
      R"("customData":{"ItemCategory":"Customization","UnlockSource":"Chest"}})",
  };
  EXPECT_EQ(Lines(), expected);
}

// The events are raised by hand and no money moves, so the balances in the lines come from the
// event arguments and not from the profile.
TEST_F(AnalyticsTest, CurrencyExperienceOffersAndUpgrades) {
  game::EventManager& events = game::The::EventManager();
  // The first argument is the balance before the change and the second the amount; the line writes
  // them the other way round.
  events.PlayerCurrencyIncoming.Invoke(5, 100, game::ECurrencyIncomeSource::LevelCompletion);
  events.PremiumCurrencyOutcoming.Invoke(30, 10, game::EPremiumCurrencyOutcomeSource::CarUpgrade);
  // The clamp may cut the experience; the requested amount is what is reported.
  events.PassExperienceIncoming.Invoke(950, 200, game::EBattlePassExpIncomeSource::LevelComplete);
  events.RewardedAdOfferPresented.Invoke(game::EAdPlacementType::Chests);
  // The tier in the event counts from zero and the name from one, so tier 1 is written as Rex_2.
  // The event does not change the stored tier, which is why the upgrade line after it still says
  // Rex_1.
  events.CarTierLevelUpgraded.Invoke(1, 1);
  game::UpgradeCarHelper::SetSpecLevelCurrent(1, game::Spec::TopSpeed, 1);
  events.CarSpecUpgraded.Invoke(1, game::Spec::TopSpeed, 1);
  const std::vector<std::string> expected = {
      R"({"call":"soft_currency_income","amount":100,"balanceBefore":5,"source":"LevelCompletion"})",
      R"({"call":"hard_currency_outcome","amount":10,"balanceBefore":30,"source":"CarUpgrade"})",
      R"({"call":"event","name":"exp_income","values":[200,950,"LevelComplete"]})",
      R"({"call":"rewarded_offer","placement":"ad_rewarded_chests"})",
      R"({"call":"event","name":"car_levelup","data":"Rex_2"})",
      R"({"call":"event","name":"upgrade_car","values":[1,1,"Rex_1","TopSpeed"]})",
  };
  EXPECT_EQ(Lines(), expected);
}

// Free and BattlePass both come out as 1, so the SDK's number alone cannot tell a free item from a
// pass prize.
TEST(ItemUnlockCurrencySourceExtensions, OnlyAdvertsAndCurrenciesKeepTheirNumber) {
  using game::EItemUnlockCurrencySource;
  using game::ItemUnlockCurrencySourceExtensions;
  EXPECT_EQ(ItemUnlockCurrencySourceExtensions::ToZunderType(EItemUnlockCurrencySource::Free), 1);
  EXPECT_EQ(ItemUnlockCurrencySourceExtensions::ToZunderType(EItemUnlockCurrencySource::Ads), 2);
  EXPECT_EQ(ItemUnlockCurrencySourceExtensions::ToZunderType(EItemUnlockCurrencySource::SofCurrency), 3);
  EXPECT_EQ(ItemUnlockCurrencySourceExtensions::ToZunderType(EItemUnlockCurrencySource::HardCurrency), 4);
  EXPECT_EQ(ItemUnlockCurrencySourceExtensions::ToZunderType(EItemUnlockCurrencySource::BattlePass), 1);
}

TEST_F(AnalyticsTest, LogWritesTheDevelopersLine) {
  // This goes to the engine's log and not to the analytics file, which is why the file holds a
  // single line after the next call.
  game::AnalyticsDataCollector::Log("level_started", "{}");
  EXPECT_TRUE(log.Contains("<color=blue>[Analytics]</color> <b>level_started</b>. {}"));
  // The count passed in is 3 and the line says 2: receiving takes one off, so callers pass the
  // number that includes the new item.
  game::AnalyticsDataCollector::LogItemReceiving("Car_Rex", 3, 1, {});
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], R"({"call":"item_received","itemName":"Car_Rex","count":2,"sourceType":1,"customData":{}})");
}

}  // namespace
