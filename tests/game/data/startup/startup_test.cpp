// The game from its launch to the main scene, on the shipped assets and real saves in a throw-away
// data folder: the order of the start-up, the wait for the SDK, the remote configuration (applied,
// and broken) and the saves across a restart.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/serialize/json_text.h"
#include "framework/timers/timers_manager.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/catalogues/levels_config.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/data/parameters/constants.h"
#include "game/data/the.h"
#include "game/flow/sound/game_music_player.h"
#include "game/progression/ads/ads_controller.h"
#include "game/progression/store_parameters.h"
#include "game/progression/store_product_manager.h"
#include "game/flow/camera/camera_animator.h"
#include "game/flow/camera/camera_blur.h"
#include "game/flow/level/level_changer.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/obstacles/race_track_obstacles_register.h"
#include "game/race/track/race_track_distances_calculator.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/input/input_controller.h"
#include "tests/game/data/startup/startup_fixture.h"

namespace {

using game::The;

// Boots the game through StartupTest::Run and checks it from two sides. The callback given to Run
// sees the live game before shutdown, while the checks after Run read the log, which gathers the
// lines of all runs in one test. beforeBoot sits between them and the launch: the engine and
// resource store exist by then, so a test can subscribe to events, snapshot the shipped records or
// write the remote file. RemoteRecords supplies both the texts that are sent and the values
// compared afterwards.
constexpr int kFramesToMainScene = 6;
// The order is part of the contract: the broken-text test walks this list and expects each key's
// log line after the previous one. Its length is also the 6 in the error counts below, so a new
// remote text changes both.
const std::vector<std::string> kTextKeysInOrder = {"store_parameters",        "car_movements", "camera_parameters",
                                                   "rewards_and_progression", "car_upgrades",  "level_configs"};

// The shipped (or current) form of every record a remote text may replace. The camera's motion
// blur is left out: the device tier may turn it off after the import.
engine::Json RemoteRecords() {
  engine::Json records = engine::Json::object();
  // Exports are parsed back so that records compare by value and a test can change one field by
  // its key; a difference in text layout does not matter.
  records["store_parameters"] = engine::ParseJson(game::StoreParameters::Instance().ExportToJson()).value;
  records["car_movements"] = engine::ParseJson(game::CarMovementExportImport::Instance().ExportToJson()).value;
  records["camera_parameters"] = engine::ParseJson(game::CameraParameters::Instance().ExportToJson()).value;
  records["camera_parameters"].erase("MotionBlur");
  records["rewards_and_progression"] =
      engine::ParseJson(game::RewardsAndProgressionGameParameters::Instance().ExportToJson()).value;
  records["car_upgrades"] = engine::ParseJson(game::CarBank::Instance().ExportToJson()).value;
  records["level_configs"] = engine::ParseJson(game::LevelsConfig::Instance().ExportToJson()).value;
  return records;
}

using StartupTest = test::StartupTest;

TEST_F(StartupTest, FreshStartBuildsEverythingInOrderAndRunsIntoTheFirstRace) {
  int levelsLoaded = 0;
  int racesStarted = 0;
  beforeBoot = [&] {
    // Run resets the static instances before it calls beforeBoot, so a subscription made here
    // comes after that reset and still before the first level loads.
    The::EventManager().LevelLoaded.Subscribe([&] { ++levelsLoaded; });
    The::EventManager().RaceStarted.Subscribe([&] { ++racesStarted; });
  };
  // The start screen pressed at 1 s, then the countdown: the race is on well within 6 s.
  startPressSeconds = 1.0;
  // 6 * 90 = 540 frames of 1/90 s make 6 s of play; the finger goes down at 1.0 s and up at 1.1 s.
  Run(6 * 90, [&] {
    engine::Engine& engine = engine::Engine::Current();
    EXPECT_EQ(engine.activeScene().name(), "MainScene");
    EXPECT_EQ(engine.FindObjectOfType<game::EnterPoint>(true), nullptr) << "the boot scene went with the load";
    EXPECT_EQ(engine.sceneLoaded.size(), 0u) << "the main scene's start-up let go of its subscription";
    EXPECT_EQ(engine::Time::targetFrameRate(), 90);

    EXPECT_NE(The::SoundManager(), nullptr);
    EXPECT_TRUE(framework::GetUpdater(framework::EUpdateLayer::Input).Contains(&The::InputController()));
    EXPECT_TRUE(framework::GetUpdater(framework::EUpdateLayer::Common).Contains(&framework::TimersManager::Instance()));
    ASSERT_NE(The::PlayerProfile(), nullptr);
    ASSERT_NE(The::PlayerSettings(), nullptr);
    EXPECT_TRUE(game::StoreProductManager::IsInstanceExists());
    EXPECT_TRUE(game::GameMusicPlayer::IsInstanceExists());
    // Addresses are compared, so the locator has to hand out the singleton itself and not an equal
    // object.
    EXPECT_EQ(&The::AdsController(), &game::AdsController::Instance());
    EXPECT_FLOAT_EQ(game::Constants::DefaultFixedDeltaTime(), engine::Time::fixedDeltaTime());

    // The locator reaches the scene's components and the race in progress.
    EXPECT_NE(The::PlayerCar(), nullptr);
    EXPECT_NE(The::LevelPrefabConfig(), nullptr);
    EXPECT_NE(The::RaceTrackDistancesCalculator(), nullptr);
    EXPECT_NE(The::CameraAnimator(), nullptr);
    EXPECT_NE(The::CameraBlur(), nullptr);
    EXPECT_EQ(&The::GameMusicPlayer(), &game::GameMusicPlayer::Instance());
    EXPECT_EQ(&The::RaceTrackObstaclesRegister(), &game::RaceTrackObstaclesRegister::Instance());
    EXPECT_EQ(The::LevelChanger().CurrentLevelIndex(), 0);
    // An exact count: a level loaded twice during the start-up would give 2.
    EXPECT_EQ(levelsLoaded, 1);
    EXPECT_EQ(racesStarted, 1);
  });

  const int initialising = LineIndex("Zunder initialising");
  const int completed = LineIndex("All Initialization Processes Completed");
  const int firstImport = LineIndex("Json is empty!");
  const int tier = LineIndex("<size=16>Device Tier: <b>");
  // LineIndex gives -1 for a missing line. With the first index known to be at least 0, the strict
  // chain below also proves that the other lines exist: a missing one would be -1 and could not be
  // greater than its predecessor.
  ASSERT_GE(initialising, 0);
  EXPECT_LT(initialising, completed);
  EXPECT_LT(completed, firstImport);
  // The tier comes after the imports begin, which fits its right to switch off the motion blur
  // that an import may have set.
  EXPECT_LT(firstImport, tier);
  EXPECT_EQ(LinesWith("Json is empty!"), 6) << "no remote file: every text key is empty";
  // Equal to the number of empty texts, so one more error from any part of the start-up fails the
  // test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
}

TEST_F(StartupTest, SdkReadyInTheThirdFrameIsReportedAndItsValuesApplied) {
  sdkFramesUntilReady = 3;
  WriteRemoteConfig(R"({"race_start_countdown_enabled":0})");
  // Two frames more than usual, because the SDK gets ready in frame 3 instead of the fixture's
  // default of frame 1.
  Run(kFramesToMainScene + 2, [] {
    EXPECT_EQ(engine::Engine::Current().activeScene().name(), "MainScene");
    EXPECT_FALSE(The::GlobalGameParameters().RaceStartCountdownEnabled);
  });
  EXPECT_EQ(LinesWith("All Initialization Processes Completed"), 1);
}

TEST_F(StartupTest, SdkThatNeverGetsReadyHoldsTheStartForEightSecondsThenTheGameGoesOn) {
  sdkFramesUntilReady = -1;
  // 7.9 * 90 = 711 frames, nine short of the 720 that make up the 8 s wait, so the main scene must
  // not be active yet. The second run plays 726 frames: the whole wait plus the usual six.
  Run(static_cast<int>(7.9f * 90), [] { EXPECT_NE(engine::Engine::Current().activeScene().name(), "MainScene"); });
  Run(8 * 90 + kFramesToMainScene, [] {
    EXPECT_EQ(engine::Engine::Current().activeScene().name(), "MainScene");
    EXPECT_TRUE(The::GlobalGameParameters().RaceStartCountdownEnabled) << "the remote record's defaults";
  });
  // Running out of time is not reported as a completed initialisation. The count covers both runs,
  // since they share one log.
  EXPECT_EQ(LinesWith("All Initialization Processes Completed"), 0);
  EXPECT_EQ(LinesWith("<size=16>Device Tier"), 1) << "only the run that outlasted the wait went on";
}

TEST_F(StartupTest, RemoteConfigurationRetunesTheAssetsBeforeTheMainScene) {
  // Run copies the path in remoteConfig into the SDK settings before it calls beforeBoot. This
  // call sets the path in time; the content is replaced later, inside beforeBoot, under the same
  // path.
  WriteRemoteConfig("{}");
  // Each text is the shipped record with one value changed, so it passes every check of its import.
  std::string firstLevelBefore;
  beforeBoot = [&] {
    // Read before the list is reversed: in a list of n levels the entry at index 0 moves to n - 1,
    // which is where the last check looks for it.
    firstLevelBefore = game::LevelsConfig::Instance().GetLevelConfigByIndex(0).levelPrefabName;
    engine::Json remote = RemoteRecords();
    remote["store_parameters"]["ProductDatas"][0]["PriceInSoft"] = 777;
    remote["car_movements"]["Player"]["MaxSpeed"] = 222.0;
    remote["camera_parameters"]["TransitionToFinishPositionTime"] = 2.5;
    remote["rewards_and_progression"]["ChestOpenLevelCount"] = 3;
    remote["car_upgrades"]["Cars"][0]["Cost"] = 4321;
    engine::Json& levels = remote["level_configs"]["LevelDatas"];
    std::reverse(levels.begin(), levels.end());
    remote["ingame_ads_enabled"] = 0;
    remote["race_start_countdown_enabled"] = 0;
    WriteRemoteConfig(engine::WriteJson(remote));  // read when the SDK gets ready, a frame later
  };
  Run(kFramesToMainScene, [&] {
    EXPECT_FALSE(The::GlobalGameParameters().EnableInGameAds);
    EXPECT_FALSE(The::GlobalGameParameters().RaceStartCountdownEnabled);
    // Exported again from the live assets, so these comparisons show that the import reached the
    // objects the game uses and not just the remote text.
    const engine::Json now = RemoteRecords();
    EXPECT_EQ(now["store_parameters"]["ProductDatas"][0]["PriceInSoft"], 777);
    EXPECT_EQ(now["car_movements"]["Player"]["MaxSpeed"], 222.0);
    EXPECT_FLOAT_EQ(The::CameraParameters().TransitionToFinishPositionTime, 2.5f);
    EXPECT_EQ(The::RewardsAndProgressionParameters().ChestOpenLevelCount, 3);
    EXPECT_EQ(now["car_upgrades"]["Cars"][0]["Cost"], 4321);
    const game::LevelsConfig& levels = The::LevelsConfig();
    EXPECT_EQ(levels.GetLevelConfigByIndex(levels.LevelsCount() - 1).levelPrefabName, firstLevelBefore);
  });
  // Six usable texts leave no error, against six errors when the file is absent. The camera text
  // passes too, although RemoteRecords dropped its MotionBlur.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StartupTest, BrokenRemoteTextsKeepTheShippedValuesWithOneLineEachInTheImportOrder) {
  engine::Json remote = engine::Json::object();
  // The broken text is stored as a JSON string, so the outer file still parses and the failure
  // happens separately inside each of the six imports.
  for (const std::string& key : kTextKeysInOrder) remote[key] = "{\"broken\": ";
  WriteRemoteConfig(engine::WriteJson(remote));
  engine::Json shipped;
  beforeBoot = [&] { shipped = RemoteRecords(); };
  Run(kFramesToMainScene, [&] {
    EXPECT_EQ(engine::Engine::Current().activeScene().name(), "MainScene");
    const engine::Json now = RemoteRecords();
    for (const std::string& key : kTextKeysInOrder) EXPECT_EQ(now[key], shipped[key]) << key;
  });
  int previous = -1;
  for (const std::string& key : kTextKeysInOrder) {
    // The quotes are part of the search, so the bare words of a key elsewhere in the log are not
    // counted.
    const std::string quoted = "\"" + key + "\"";
    EXPECT_EQ(LinesWith(quoted), 1) << key;
    // previous starts at -1, so a key without a line, whose index is also -1, fails here as well.
    EXPECT_GT(LineIndex(quoted), previous) << key << " is imported after the one before it";
    previous = LineIndex(quoted);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
}

// Here the outer file itself fails to parse. That costs one line of its own, after which no key
// has a text and the six imports report empty input, as they do without a file.
TEST_F(StartupTest, RemoteFileThatIsNotJsonKeepsTheShippedValues) {
  WriteRemoteConfig("this is not json");
  engine::Json shipped;
  beforeBoot = [&] { shipped = RemoteRecords(); };
  Run(kFramesToMainScene, [&] {
    EXPECT_EQ(RemoteRecords(), shipped);
    EXPECT_TRUE(The::GlobalGameParameters().EnableInGameAds);
  });
  EXPECT_EQ(LinesWith("is not a JSON object"), 1);
  EXPECT_EQ(LinesWith("Json is empty!"), 6);
}

TEST_F(StartupTest, ProgressAndSettingsSurviveAQuitAndARestart) {
  Run(kFramesToMainScene, [] {
    game::PlayerProfile& profile = *The::PlayerProfile();
    // The level and the tyre are set before AddCurrency because its save is what carries them to
    // the data folder.
    profile.SetCurrentLevelIndex(3);
    profile.CarTireDatas().Receive(2);
    ASSERT_TRUE(profile.AddCurrency(250, game::ECurrencyIncomeSource::LevelCompletion));  // saves the whole record
    The::PlayerSettings()->SetIsMusicEnabled(false);
  });
  // Run drops the static instances and the shared key-value store between the two launches, so
  // whatever is read here came from the files of the first run.
  Run(kFramesToMainScene, [] {
    game::PlayerProfile& profile = *The::PlayerProfile();
    EXPECT_EQ(profile.CurrentLevelIndex(), 3);
    EXPECT_EQ(profile.CurrencyAmount(), 250);
    EXPECT_TRUE(profile.CarTireDatas().IsReceived(2));
    // Music was switched off and sound was not touched, so the pair shows that one flag does not
    // leak into the other.
    EXPECT_FALSE(The::PlayerSettings()->IsMusicEnabled());
    EXPECT_TRUE(The::PlayerSettings()->IsSoundEnabled());
    ASSERT_NE(The::SoundManager(), nullptr);
    EXPECT_TRUE(The::SoundManager()->isMusicMuted()) << "the saved settings reach the sound at start";
    EXPECT_FALSE(The::SoundManager()->isSoundMuted());
  });
  EXPECT_TRUE(log.Contains("PlayerSettings is loaded"));
}

}  // namespace
