// The change to the next level: its calls in order, the loads it waits for, levels that cannot be
// raced given way, and what survives a race in the saved file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/resources/template.h"
#include "game/flow/level/game_utils.h"
#include "game/flow/level/level_adverts.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/level/level_setup_utility.h"
#include "game/flow/level/race_setup.h"
#include "game/race/cars/car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/track/level_prefab_config.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

// Whole races are played through the flow fixture, and the change to the next level is judged by
// what it calls, logs, leaves in the scene and saves. The advert recorder and the two level event
// handlers write into one shared list, so the order between adverts and events can be compared
// directly. Tests that need broken levels edit the list before StartFlow, because the session
// loads its first level there. FinishRace returns only after LevelLoaded has fired, so the list
// then holds the full transition.
class RecordingAdverts final : public game::ILevelAdverts {
 public:
  // Keeps a reference to the caller's list, which must outlive this object, and installs itself as
  // the current adverts until it is destroyed.
  explicit RecordingAdverts(std::vector<std::string>& calls) : calls_(calls) { SetCurrent(this); }
  ~RecordingAdverts() override { SetCurrent(nullptr); }
  void ShowInterstitial() override { calls_.push_back("interstitial"); }
  void RequestRateApp() override { calls_.push_back("rate app"); }

 private:
  std::vector<std::string>& calls_;
};

class LevelTransitionTest : public test::RaceFlowTest {
 protected:
  // The base constructor resets the static instances first, so these subscriptions go to the event
  // manager that the test will use.
  LevelTransitionTest() {
    game::EventManager& events = game::The::EventManager();
    cleared = events.LevelCleared.Subscribe([this] { calls.push_back("LevelCleared"); });
    loadedCall = events.LevelLoaded.Subscribe([this] { calls.push_back("LevelLoaded"); });
    // A level object whose road makes no track.
    engine::Template::RegisterBuilder("LevelPrefabs/NoRoad", [](engine::GameObject& root) { root.AddComponent<game::LevelPrefabConfig>(); });
  }
  // The handlers capture this test, and the base TearDown resets the static instances, so they are
  // removed before it runs.
  void TearDown() override {
    game::The::EventManager().LevelCleared.Unsubscribe(cleared);
    game::The::EventManager().LevelLoaded.Unsubscribe(loadedCall);
    RaceFlowTest::TearDown();
  }

  std::vector<std::string> calls;
  // Declared after calls, since it takes a reference to it and must be destroyed first.
  RecordingAdverts adverts{calls};
  framework::GameEvent<>::Handler cleared;
  framework::GameEvent<>::Handler loadedCall;
};

TEST_F(LevelTransitionTest, TheRateAppPromptComesAfterTheFirstLevelAndTheInterstitialFromTheSecondBeforeLevelLoaded) {
  StartFlow(0);
  StartRace();
  // Drops what the set-up and the first load recorded, so only the transition's own calls are
  // compared.
  calls.clear();
  FinishRace(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"LevelCleared", "rate app", "LevelLoaded"}));
  StartRace();
  calls.clear();
  FinishRace(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"LevelCleared", "rate app", "interstitial", "LevelLoaded"}));
  // The existing player's car is only re-dressed: the level set-up ran once, after the level's load.
  const std::vector<std::string> opened = Opened();
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "StartScreenUI"), 1);
}

TEST_F(LevelTransitionTest, LevelsThatDoNotLoadOrHaveNoRoadGiveWayAndNoCarReadsTheOldRoad) {
  // Two kinds of failure in a row: entry 1 has no prefab to load, entry 2 loads but yields no
  // track. Leaving level 0 must therefore step over both and land on 3.
  EditLevels([](engine::Json& levels) {
    levels[1]["levelPrefabName"] = "Missing";
    levels[2]["levelPrefabName"] = "NoRoad";
  });
  StartFlow(0);
  StartRace();
  FinishRace(1);
  EXPECT_TRUE(log.Contains("Level Missing did not load with a usable road: it is skipped"));
  EXPECT_TRUE(log.Contains("Level NoRoad did not load with a usable road: it is skipped"));
  EXPECT_EQ(game::LevelChanger::Instance().CurrentLevelIndex(), 3);
  ASSERT_NE(game::LevelPrefabConfig::Current(), nullptr);
  EXPECT_EQ(game::LevelPrefabConfig::Current()->gameObject().name(), game::The::LevelsConfig().GetLevelConfigByIndex(3).levelPrefabName);
  // The next race runs on the new road (the sanitizer build reports any read of the old one).
  StartRace();
  // The condition never holds, so this simply runs about three seconds of racing on the new road.
  RunUntil([] { return false; }, 3.0);
  for (const engine::Ref<game::CarActor>& car : game::GameUtils::GetAllCarsInRace()) {
    ASSERT_TRUE(car);
    EXPECT_TRUE(car->gameObject().activeInHierarchy());
  }
}

TEST_F(LevelTransitionTest, ALevelWithoutARoadIsRefusedBeforeAnyCarIsPlaced) {
  StartFlow(0);
  ASSERT_TRUE(RunUntil([] { return game::PlayerCarActor::Current() != nullptr; }));
  // Taken before the refused load, so any later placing of the car would show up as a changed
  // position.
  const engine::Vector3 where = game::PlayerCarActor::Current()->transform().position();
  ASSERT_FALSE(game::RaceSetup::LoadLevelNow("NoRoad"));
  EXPECT_TRUE(log.Contains("Level NoRoad has no usable road: it is not raced"));
  // The flow may already have opened a start screen on the good level; only openings after the
  // refusal count.
  windows->ClearRecord();
  game::LevelSetupUtility::SetupLevelAfterLoad();
  EXPECT_TRUE(windows->openings().empty()) << "no start screen without a road";
  EXPECT_EQ(game::PlayerCarActor::Current()->transform().position(), where);
  // The config passed is that of a real level, yet no race may begin while the loaded level has no
  // road.
  game::Level::Start(game::The::LevelsConfig().GetLevelConfigByIndex(0));
  EXPECT_EQ(game::Level::Current(), nullptr);
}

TEST_F(LevelTransitionTest, AFirstLevelThatCannotLoadIsReportedAsTheSetUpStepThatFailed) {
  EditLevels([](engine::Json& levels) {
    // Every entry is broken, so no other level could stand in for the first one.
    for (engine::Json& level : levels) level["levelPrefabName"] = "Missing";
  });
  try {
    StartFlow(0);
    // Reached only if StartFlow returns normally; the expected way out is the exception.
    FAIL() << "the set-up went on without a level";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "[PerfromInitialSetup] LevelPrefabConfig.PerformInitialSetup(). Level: Missing");
  }
}

TEST_F(LevelTransitionTest, LevelIndexBalancesAndItemsSurviveInTheSavedFile) {
  StartFlow(0);
  StartRace();
  FinishRace(1);
  StartRace();
  FinishRace(3);
  // The expected values are read while the session still lives; the file is compared with them
  // after everything in memory is dropped.
  const int index = game::LevelChanger::Instance().CurrentLevelIndex();
  const int soft = profile().CurrencyAmount();
  const int premium = profile().PremiumCurrencyAmount();
  const std::vector<int> skins = profile().CarSkinDatas().ReceivedIDs();
  // The session ends before the shared store is removed and opened again, so what SavedProfile
  // returns next comes from the file.
  session.reset();
  // A new start of the game reads the file afresh.
  engine::KeyValueStore::SetShared(nullptr);
  OpenStore();
  const engine::Json saved = SavedProfile();
  EXPECT_EQ(saved["m_CurrentLevelIndex"], index);
  EXPECT_EQ(saved["m_PlayedLevelsCount"], 2);
  EXPECT_EQ(saved["m_CurrencyAmount"], soft);
  EXPECT_EQ(saved["m_PremiumCurrencyAmount"], premium);
  EXPECT_EQ(saved["carSkinDatas"]["receivedIDs"].get<std::vector<int>>(), skins);
  // Without this, an unpaid race would let the currency check pass as 0 equals 0.
  EXPECT_GT(soft, 0);
}

}  // namespace
