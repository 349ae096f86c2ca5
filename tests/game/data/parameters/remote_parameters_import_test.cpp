// Remote retuning of the camera, rewards and car-movement assets.
#include <gtest/gtest.h>

#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"
#include "tests/game/data/parameters/parameters_fixture.h"

namespace {

using game::CameraParameters;
using game::CarMovementExportImport;
using game::RewardsAndProgressionGameParameters;

// A run of fields without the outer braces, to be spliced in after a comma. Both the rewards asset
// and the imported text carry it, so the two differ only in the other fields. The boss gives just
// its type, which leaves its cup count to the default.
constexpr const char* kEssentialRewards =
    R"("CurrencyRewardByPlayerPlace":[100,50],"Bosses":[{"Type":1}],"BattlePassSeasons":[{"Stages":[{"Exp":0}]}])";

class RemoteParametersImportTest : public test::ParametersTest {
 protected:
  void WriteMovementAssets(int bots) { WriteMovementAssets(assets, bots); }
  // Takes the folder as an argument so that a test can fill one of its own instead of the
  // fixture's. The files are written with ".json", but the lists refer to them without it.
  static void WriteMovementAssets(const test::AssetFolder& folder, int bots) {
    std::string botPaths;
    for (int i = 0; i < bots; ++i) {
      const std::string path = "Parameters/CarMovement/Bot" + std::to_string(i);
      folder.Write(path + ".json", R"({"MaxSpeedKMPerHour":200.0,"MotorTorqueRange":{"min":100.0,"max":200.0}})");
      // The comma goes before each path but the first, so two bots give a list of Bot0 and Bot1
      // and zero bots give an empty list, both valid JSON.
      botPaths += (i ? "," : "") + ("\"" + path + "\"");
    }
    folder.Write("Parameters/CarMovement/Player.json",
                 R"({"MaxSpeedKMPerHour":220.0,"MotorTorqueRange":{"min":100.0,"max":200.0}})");
    folder.Write("Parameters/CarMovementExportImport.json",
                 R"({"Player":"Parameters/CarMovement/Player","BotVariants":[)" + botPaths + "]}");
  }
  // Gives the inside of a JSON array without its brackets. A speed of 180 is written as
  // 180.000000, and no entry has a SpeedRangeMultiplier, so importing these sets top speeds
  // without naming a factor.
  static std::string BotEntries(int count, float maxSpeed) {
    std::string entries;
    for (int i = 0; i < count; ++i)
      entries += std::string(i ? "," : "") + R"({"MaxSpeed":)" + std::to_string(maxSpeed) + "}";
    return entries;
  }
};

// The import does not merge. Motion blur was true and the start field of view 60 in the asset; the
// imported text names neither, so they end up false and 0 rather than keeping the asset's values.
TEST_F(RemoteParametersImportTest, CameraImportReplacesTheWholeRecord) {
  assets.Write("Parameters/CameraParameters.json",
               R"({"data":{"MotionBlur":true,"CameraFovSmoothingTime":0.3,"m_StartScreenFov":60.0}})");
  CameraParameters& camera = CameraParameters::Instance();
  camera.ImportFromJson(R"({"CameraFovSmoothingTime":0.5,"CameraRotationMethodType":1})");
  const CameraParameters::Data& data = CameraParameters::InstanceData();
  EXPECT_FLOAT_EQ(data.CameraFovSmoothingTime, 0.5f);
  EXPECT_EQ(data.CameraRotationMethodType, game::ECameraRotationMethodType::KeepWorldYAxis);
  EXPECT_FALSE(data.MotionBlur);
  EXPECT_FLOAT_EQ(data.m_StartScreenFov, 0.0f);

  // The export is the text of the Data record itself, without the "data" wrapper of the asset, so
  // it can be read straight into a Data and written again unchanged.
  CameraParameters::Data fresh;
  ASSERT_TRUE(engine::FromJson(camera.ExportToJson(), fresh));
  EXPECT_EQ(engine::ToJson(fresh), camera.ExportToJson());
}

// A field missing from the import goes back to what the constructor gives, not to what the asset
// held: LevelsToShowFirstChest was 4 and becomes 2, and the one progress reward is gone. The same
// holds inside list elements, so the boss without a cup count gets 3.
TEST_F(RemoteParametersImportTest, RewardsImportLeavesMissingFieldsAtConstructorDefaults) {
  assets.Write("Parameters/RewardsAndProgressionParameters.json",
               R"({"data":{"LevelsToShowFirstChest":4,"ProgressRewards":[{"ItemType":3,"ItemID":2}],)" +
                   std::string(kEssentialRewards) + "}}");
  RewardsAndProgressionGameParameters::Instance().ImportFromJson(R"({"ChestOpenLevelCount":3,)" +
                                                                 std::string(kEssentialRewards) + "}");
  const auto& data = RewardsAndProgressionGameParameters::InstanceData();
  EXPECT_EQ(data.ChestOpenLevelCount, 3);
  EXPECT_EQ(data.LevelsToShowFirstChest, 2);
  EXPECT_TRUE(data.ProgressRewards.empty());
  EXPECT_EQ(data.Bosses.at(0).Type, game::EBoss::Chen);
  EXPECT_EQ(data.Bosses.at(0).CupCount, 3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RemoteParametersImportTest, CarMovementExportWritesTopSpeedsAndAMultiplierOfOne) {
  WriteMovementAssets(2);
  EXPECT_EQ(CarMovementExportImport::Instance().ExportToJson(),
            R"({"Player":{"MaxSpeed":220.0,"SpeedRangeMultiplier":1.0},)"
            R"("BotVariants":[{"MaxSpeed":200.0,"SpeedRangeMultiplier":1.0},{"MaxSpeed":200.0,"SpeedRangeMultiplier":1.0}]})");
}

// Entries are matched to bots by position. With 3 entries for 5 bots, bots 0 to 2 get 180 and bots
// 3 and 4 stay at 200; with 7 entries all five change and the last two entries are ignored.
TEST_F(RemoteParametersImportTest, CarMovementImportAppliesEntriesUpToTheSmallerCount) {
  struct Case {
    int entries;
    int changed;
  };
  for (const Case c : {Case{3, 3}, Case{7, 5}}) {
    // Without this the second case would get the bridge cached by the first, with its bots already
    // changed. It also ends the life of that bridge, so the reference is taken again below.
    framework::StaticInstances::ResetForTests();
    const test::AssetFolder folder;  // a store of its own: assets are pinned per store
    WriteMovementAssets(folder, 5);
    CarMovementExportImport& bridge = CarMovementExportImport::Instance();
    bridge.ImportFromJson(R"({"Player":{"MaxSpeed":250.0},"BotVariants":[)" + BotEntries(c.entries, 180.0f) + "]}");
    EXPECT_FLOAT_EQ(bridge.PlayerParameters()->MaxSpeedKMPerHour, 250.0f);
    const auto bots = bridge.BotVariantParameters();
    for (int i = 0; i < 5; ++i)
      EXPECT_FLOAT_EQ(bots[static_cast<size_t>(i)]->MaxSpeedKMPerHour, i < c.changed ? 180.0f : 200.0f)
          << c.entries << " entries, bot " << i;
  }
}

TEST_F(RemoteParametersImportTest, ASecondMultiplierImportMultipliesAgain) {
  WriteMovementAssets(1);
  CarMovementExportImport& bridge = CarMovementExportImport::Instance();
  const std::string text = R"({"Player":{"MaxSpeed":230.0,"SpeedRangeMultiplier":1.2},"BotVariants":[]})";
  bridge.ImportFromJson(text);
  bridge.ImportFromJson(text);
  const game::CarMovementParameters& player = *bridge.PlayerParameters();
  EXPECT_NEAR(player.MotorTorqueRange.min, 144.0f, 1e-3f);
  EXPECT_NEAR(player.MotorTorqueRange.max, 288.0f, 1e-3f);
  EXPECT_NE(bridge.ExportToJson().find(R"("SpeedRangeMultiplier":1.0)"), std::string::npos);
}

}  // namespace
