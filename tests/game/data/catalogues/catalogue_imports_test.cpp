// "car_upgrades" and "level_configs": exports, imports and their fixed errors.
#include <gtest/gtest.h>

#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/car_upgrade_parameters.h"
#include "game/data/catalogues/levels_config.h"
#include "tests/game/data/catalogues/catalogue_fixture.h"

namespace {

using game::CarBank;
using game::LevelsConfig;

// Two stages that can be told apart: StagesJson(10) gives Value 10 at Cost 0, then Value 11 at
// Cost 1000 and PremiumCost 1.
std::string StagesJson(int value) {
  return R"([{"Value":)" + std::to_string(value) + R"(,"Cost":0,"PremiumCost":0},{"Value":)" +
         std::to_string(value + 1) + R"(,"Cost":)" + std::to_string(value * 100) + R"(,"PremiumCost":1}])";
}

// A tier as the remote text carries it: the same stages for all three specs and one prize. It
// holds no carAssetName, which lets a test check that the authored name survives an import.
std::string RemoteTierJson(int value) {
  return R"({"HandlingUpgradeValues":)" + StagesJson(value) + R"(,"MaxSpeedUpgradeValues":)" + StagesJson(value) +
         R"(,"AccelerationUpgradeValues":)" + StagesJson(value) + R"(,"UpgradePrizes":[{"Type":1,"StageIndex":2}]})";
}

class CatalogueImportsTest : public test::CatalogueTest {
 protected:
  // Writes the level list in the order given. Call it before the test first touches
  // LevelsConfig::Instance(), because the file has to exist when the config loads. The comma goes
  // in only once `items` has content, so an empty list still gives valid JSON.
  void WriteLevels(std::initializer_list<std::pair<const char*, bool>> levels) {
    std::string items;
    for (const auto& [name, boss] : levels)
      items += std::string(items.empty() ? "" : ",") + R"({"levelPrefabName":")" + name + R"(","bossLevel":)" +
               (boss ? "true" : "false") + "}";
    assets.Write("LevelConfigs/RELEASE_LevelsConfig.json", R"({"m_LevelConfigs":[)" + items + "]}");
  }
  // Copies out the level names in their current order, repeats included, so one comparison checks
  // order and length together.
  static std::vector<std::string> Cycle() {
    std::vector<std::string> names;
    for (const game::LevelConfig& level : LevelsConfig::Instance().LevelConfigs()) names.push_back(level.levelPrefabName);
    return names;
  }
};

TEST_F(CatalogueImportsTest, CarUpgradeExportListsEveryCarWithItsTiers) {
  const std::string json = CarBank::Instance().ExportToJson();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // rest of the export is checked by reading it back below.
  EXPECT_EQ(json.rfind(R"({"Cars":[{"Id":1,"Cost":0,"PremiumCost":0,"Tiers":[{"HandlingUpgradeValues":[{"Value":1,)", 0),
            0u);
  game::CarUpgradeParameters read;
  ASSERT_TRUE(engine::FromJson(json, read));
  ASSERT_EQ(read.Cars.size(), 2u);
  EXPECT_EQ(read.Cars[1].Id, 2);
  EXPECT_EQ(read.Cars[1].Cost, 500);
  EXPECT_EQ(read.Cars[1].PremiumCost, 5);
  EXPECT_EQ(read.Cars[0].Tiers.size(), 3u);
}

TEST_F(CatalogueImportsTest, AnUnknownCarIsLoggedAndSkipped) {
  CarBank& bank = CarBank::Instance();
  // The export serves as a snapshot: equal text before and after shows that the unknown car
  // changed no exported value.
  const std::string before = bank.ExportToJson();
  bank.ImportFromJson(R"({"Cars":[{"Id":99,"Cost":1,"Tiers":[)" + RemoteTierJson(5) + "]}]}");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Не существует машины с ID [99]");
  EXPECT_EQ(bank.ExportToJson(), before);
}

// Car 1 has three tiers and the text brings two. The mismatch is logged as an error, yet the
// import still applies: costs change, tiers 0 and 1 take the new stages and tier 2 stays as
// authored.
TEST_F(CatalogueImportsTest, AShortTierListIsLoggedAndReplacesTheTiersItHas) {
  CarBank& bank = CarBank::Instance();
  bank.ImportFromJson(R"({"Cars":[{"Id":1,"Cost":250,"PremiumCost":2,"Tiers":[)" + RemoteTierJson(10) + "," +
                      RemoteTierJson(20) + "]}]}");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  // The first word ends in a Latin "e" (0x65), as the text has always been logged.
  EXPECT_EQ(log.lines()[0].text,
            "\xD0\x9D\xD0\xB5\xD0\xBF\xD1\x80\xD0\xB0\xD0\xB2\xD0\xB8\xD0\xBB\xD1\x8C\xD0\xBD\xD0\xBE"
            "e количество тиров в данных о машине [name: Comet id: 1]! Должно быть [3] вместо [2]");
  const game::Car& car = *bank.GetItemT(1);
  EXPECT_EQ(car.cost, 250);
  EXPECT_EQ(car.costPremium, 2);
  // Tier 0 came from RemoteTierJson(10), whose second stage has Value 11. Tier 1 came from
  // RemoteTierJson(20), whose second stage costs 20 x 100 = 2000.
  EXPECT_EQ(car.GetTier(0).HandlingUpgradeValues.at(1).Value, 11);
  EXPECT_EQ(car.GetTier(1).AccelerationUpgradeValues.at(1).Cost, 2000);
  EXPECT_EQ(car.GetTier(1).UpgradePrizes.at(0).Type, game::CarUpgradePrize::PrizeType::Car);
  // The tier beyond the end of the text keeps its authored Value 3 and gains no prize.
  EXPECT_EQ(car.GetTier(2).HandlingUpgradeValues.at(0).Value, 3);
  EXPECT_TRUE(car.GetTier(2).UpgradePrizes.empty());
  // The body name is not part of the remote text, so replacing a tier's stages must leave it
  // alone.
  EXPECT_EQ(car.GetTier(0).carAssetName, "Body1");
}

TEST_F(CatalogueImportsTest, CarsTheTextDoesNotNameKeepTheirValues) {
  CarBank& bank = CarBank::Instance();
  bank.ImportFromJson(R"({"Cars":[{"Id":2,"Cost":700,"Tiers":[)" + RemoteTierJson(1) + "]}]}");
  EXPECT_EQ(bank.GetItemT(2)->cost, 700);
  // A field missing from a car the text does name falls to 0 and does not keep the shipped 5. Only
  // cars that are not named at all keep their values.
  EXPECT_EQ(bank.GetItemT(2)->costPremium, 0);
  EXPECT_EQ(bank.GetItemT(1)->cost, 0);
  EXPECT_EQ(bank.GetItemT(1)->GetTier(0).HandlingUpgradeValues.at(0).Value, 1);
  EXPECT_EQ(log.lines().size(), 0u);
}

// Names match by exact case, so "a" finds nothing and is dropped without a log line. A repeated
// name is kept, so B, a, A, B becomes a cycle of three: B, A, B.
TEST_F(CatalogueImportsTest, LevelImportFollowsTheTextsOrderAndRepeats) {
  WriteLevels({{"A", false}, {"B", false}, {"C", true}});
  LevelsConfig::Instance().ImportFromJson(
      R"({"LevelDatas":[{"LevelPrefabName":"B"},{"LevelPrefabName":"a"},{"LevelPrefabName":"A"},{"LevelPrefabName":"B"}]})");
  EXPECT_EQ(Cycle(), (std::vector<std::string>{"B", "A", "B"}));
  EXPECT_EQ(LevelsConfig::Instance().LevelsCount(), 3);
  EXPECT_EQ(log.lines().size(), 0u);
}

// An empty list and a missing list are both treated as nothing to change, with no log line. This
// differs from a list whose names match no common level, which is refused with an error.
TEST_F(CatalogueImportsTest, LevelImportWithNoNamesKeepsTheCycle) {
  WriteLevels({{"A", false}, {"B", true}});
  for (const char* text : {R"({"LevelDatas":[]})", R"({})"}) {
    LevelsConfig::Instance().ImportFromJson(text);
    EXPECT_EQ(Cycle(), (std::vector<std::string>{"A", "B"})) << text;
  }
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(CatalogueImportsTest, LevelExportListsTheCycle) {
  WriteLevels({{"A", false}, {"B", true}});
  // The export carries names only; the boss flag stays in the config, as the next check shows.
  EXPECT_EQ(LevelsConfig::Instance().ExportToJson(),
            R"({"LevelDatas":[{"LevelPrefabName":"A"},{"LevelPrefabName":"B"}]})");
  EXPECT_TRUE(LevelsConfig::Instance().GetLevelConfigByIndex(1).bossLevel);
  EXPECT_FALSE(LevelsConfig::Instance().IsTutorialLevel(0));
}

}  // namespace
