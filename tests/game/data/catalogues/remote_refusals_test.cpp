// Every remote text that must not change the shipped values, for every key.
#include <functional>

#include <gtest/gtest.h>

#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "tests/game/data/catalogues/catalogue_fixture.h"

namespace {

using game::CameraParameters;
using game::CarBank;
using game::CarMovementExportImport;
using game::LevelsConfig;
using game::RewardsAndProgressionGameParameters;

// One remote key reduced to two calls: apply a text, and describe the present values as text.
// Comparing `state` before and after an import shows whether anything changed.
struct Target {
  std::function<void(std::string_view)> import;
  std::function<std::string()> state;
};

// Writes small valid assets behind every key the tests import; the car bank comes from the base
// fixture. The base constructor runs first and resets the instances, so these files are in place
// before anything reads them.
class RemoteRefusalsTest : public test::CatalogueTest {
 protected:
  RemoteRefusalsTest() {
    assets.Write("Parameters/CameraParameters.json", R"({"data":{"MotionBlur":true,"CameraFovSmoothingTime":0.3}})");
    assets.Write("Parameters/RewardsAndProgressionParameters.json",
                 R"({"data":{"CurrencyRewardByPlayerPlace":[100,50],"Bosses":[{"Type":2}],)"
                 R"("BattlePassSeasons":[{"Stages":[{"Exp":0},{"Exp":100}]}]}})");
    assets.Write("Parameters/CarMovement/Player.json", R"({"MaxSpeedKMPerHour":220.0,"MotorTorqueRange":{"min":1.0,"max":2.0}})");
    assets.Write("Parameters/CarMovement/Bot.json", R"({"MaxSpeedKMPerHour":200.0,"MotorTorqueRange":{"min":1.0,"max":2.0}})");
    assets.Write("Parameters/CarMovementExportImport.json",
                 R"({"Player":"Parameters/CarMovement/Player","BotVariants":["Parameters/CarMovement/Bot"]})");
    // One common level and one boss level, so the cases can tell a name that is unknown from one
    // that exists but is not common.
    assets.Write("LevelConfigs/RELEASE_LevelsConfig.json",
                 R"({"m_LevelConfigs":[{"levelPrefabName":"A"},{"levelPrefabName":"Boss","bossLevel":true}]})");
  }

  // Picks the import and the snapshot for a key. The lambdas ask for the instance on each call and
  // hold no pointer to it. A key that matches none of the tests below gets the level list, which
  // is how "level_configs" is handled.
  static Target TargetOf(std::string_view key) {
    if (key == "camera_parameters")
      return {[](std::string_view t) { CameraParameters::Instance().ImportFromJson(t); },
              [] { return CameraParameters::Instance().ExportToJson(); }};
    if (key == "rewards_and_progression")
      return {[](std::string_view t) { RewardsAndProgressionGameParameters::Instance().ImportFromJson(t); },
              [] { return RewardsAndProgressionGameParameters::Instance().ExportToJson(); }};
    if (key == "car_movements")
      return {[](std::string_view t) { CarMovementExportImport::Instance().ImportFromJson(t); },
              [] {
                // The torque range is appended to the export so that a change to it shows in the
                // snapshot as well. The player pointer is used unchecked and relies on the fixture
                // having written the Player asset.
                const auto* player = CarMovementExportImport::Instance().PlayerParameters();
                return CarMovementExportImport::Instance().ExportToJson() + engine::ToJson(player->MotorTorqueRange);
              }};
    if (key == "car_upgrades")
      return {[](std::string_view t) { CarBank::Instance().ImportFromJson(t); },
              [] { return CarBank::Instance().ExportToJson(); }};
    // Serializes the whole config because the export lists only level names and would not show a
    // changed boss flag.
    return {[](std::string_view t) { LevelsConfig::Instance().ImportFromJson(t); },
            [] { return engine::ToJson(LevelsConfig::Instance()); }};
  }
};

TEST_F(RemoteRefusalsTest, RefusedTextsAreLoggedAndKeepTheShippedValues) {
  constexpr const char* kNotJson = "not JSON";
  const std::string stage = R"({"Value":1,"Cost":0,"PremiumCost":0})";
  // `log` need only be a part of the logged error. The cases run from blank text, through text
  // that does not parse or is not an object, such as [1,2], to well-formed objects whose content
  // is refused.
  struct Case {
    const char* key;
    std::string text;
    const char* log;
  };
  const Case cases[] = {
      {"camera_parameters", "", "Json is empty!"},
      {"camera_parameters", " \n\t", "Json is empty!"},
      {"camera_parameters", kNotJson, R"(Remote "camera_parameters" text is not valid JSON)"},
      {"camera_parameters", "[1,2]", R"(Remote "camera_parameters" text is not valid JSON)"},
      {"camera_parameters", R"({"MotionBlur":false)", R"(Remote "camera_parameters" text is not valid JSON)"},
      {"rewards_and_progression", "", "Json is empty!"},
      {"rewards_and_progression", kNotJson, R"(Remote "rewards_and_progression" text is not valid JSON)"},
      {"rewards_and_progression", R"({"ChestOpenLevelCount":3})", "no CurrencyRewardByPlayerPlace"},
      {"rewards_and_progression", R"({"CurrencyRewardByPlayerPlace":[1],"BattlePassSeasons":[{"Stages":[{}]}]})",
       "no Bosses"},
      {"rewards_and_progression", R"({"CurrencyRewardByPlayerPlace":[1],"Bosses":[{}]})",
       "no BattlePassSeasons with Stages"},
      {"rewards_and_progression", R"({"CurrencyRewardByPlayerPlace":[1],"Bosses":[{}],"BattlePassSeasons":[{}]})",
       "no BattlePassSeasons with Stages"},
      {"car_movements", "", "Json is empty!"},
      {"car_movements", kNotJson, R"(Remote "car_movements" text is not valid JSON)"},
      {"car_movements", R"({"Player":{"MaxSpeed":0.0}})", R"(Remote "car_movements" text refused)"},
      {"car_movements", R"({"Player":{"MaxSpeed":-10.0}})", R"(Remote "car_movements" text refused)"},
      {"car_movements", R"({"Player":{"SpeedRangeMultiplier":0.0}})", R"(Remote "car_movements" text refused)"},
      {"car_movements", R"({"Player":{},"BotVariants":[{"SpeedRangeMultiplier":-1.0}]})",
       R"(Remote "car_movements" text refused)"},
      {"car_upgrades", "", "Json is empty!"},
      {"car_upgrades", kNotJson, R"(Remote "car_upgrades" text is not valid JSON)"},
      {"car_upgrades", R"({"Cars":[{"Id":1,"Tiers":[{}]}]})", "a car tier would be left with an empty stage list"},
      {"car_upgrades",
       R"({"Cars":[{"Id":2,"Tiers":[{"HandlingUpgradeValues":[)" + stage + R"(],"MaxSpeedUpgradeValues":[)" + stage +
           R"(],"AccelerationUpgradeValues":[]}]}]})",
       "a car tier would be left with an empty stage list"},
      {"level_configs", "", "Json is empty!"},
      {"level_configs", kNotJson, R"(Remote "level_configs" text is not valid JSON)"},
      {"level_configs", R"({"LevelDatas":[{"LevelPrefabName":"Nope"}]})", "it names no common level of the game"},
      {"level_configs", R"({"LevelDatas":[{"LevelPrefabName":"Boss"}]})", "it names no common level of the game"},
  };
  // All cases share the same loaded instances. That works because each must leave the values as
  // they were, so the next one starts from the shipped state again.
  for (const Case& c : cases) {
    const Target target = TargetOf(c.key);
    // Taken before the log is cleared: the first snapshot of a key may load its assets, and
    // messages from that must not count towards the single expected error.
    const std::string before = target.state();
    log.Clear();
    target.import(c.text);
    EXPECT_EQ(target.state(), before) << c.key << ": " << c.text;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.key << ": " << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << c.key << ": " << c.text;
  }
  // A number past float's range is a wrong value that takes its default, never an infinity.
  const Target movements = TargetOf("car_movements");
  log.Clear();
  // Float ends near 3.4e38, so 1e39 does not fit. Unlike the cases above, the text is still
  // applied: MaxSpeed becomes the default 260 and not the shipped 220. Since this changes the
  // values, it runs after the loop.
  movements.import(R"({"Player":{"MaxSpeed":1e39}})");
  EXPECT_NE(movements.state().find(R"({"Player":{"MaxSpeed":260.0,)"), std::string::npos) << movements.state();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Player.MaxSpeed' has the wrong type"));
}

TEST_F(RemoteRefusalsTest, WellFormedTextsStillApply) {
  CameraParameters::Instance().ImportFromJson(R"({"CameraFovSmoothingTime":0.4})");
  // The shipped value is true and the text does not mention it. An accepted text gives absent
  // fields their defaults, so the flag turns false.
  EXPECT_FALSE(CameraParameters::InstanceData().MotionBlur);
  CarMovementExportImport::Instance().ImportFromJson(R"({"Player":{"MaxSpeed":240.0}})");
  EXPECT_FLOAT_EQ(CarMovementExportImport::Instance().PlayerParameters()->MaxSpeedKMPerHour, 240.0f);
  // A boss level is accepted when a common level is named beside it, whereas "Boss" alone is
  // refused above. The text's order applies, which puts the boss level at index 0.
  LevelsConfig::Instance().ImportFromJson(R"({"LevelDatas":[{"LevelPrefabName":"Boss"},{"LevelPrefabName":"A"}]})");
  EXPECT_TRUE(LevelsConfig::Instance().GetLevelConfigByIndex(0).bossLevel);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
