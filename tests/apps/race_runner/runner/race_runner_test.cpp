// Whole headless races with opponents on baked levels, one open and one looped, with fixed seeds.
#include "apps/race_runner/runner/race_runner.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "apps/race_runner/runner/bot_opponents.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/the.h"
#include "tests/framework/framework_test.h"

namespace {

using race_runner::EStandingsEvent;
using race_runner::RaceResult;
using race_runner::StandingsEventRecord;

struct RaceCase {
  const char* level;
  int carCount;
  int lapsNumber;
  uint32_t seed;
};

// The baked levels and tuning come from the game's asset store.
class RaceRunnerFixture : public test::FrameworkTest {
 protected:
  engine::ResourceStore store;
};

class RaceRunnerTest : public RaceRunnerFixture, public testing::WithParamInterface<RaceCase> {};

// Laps 1..n per car, each lap's player event right after the car event, a finish right after the
// last lap, the player's finish right after its car's, times never going back, and no place change
// after the player's finish.
void ExpectEventsInOrder(const RaceResult& result) {
  const int playerIndex = static_cast<int>(result.cars.size()) - 1;
  std::vector<int> laps(result.cars.size(), 0);
  bool playerFinished = false;
  float lastTime = 0.0f;
  for (size_t i = 0; i < result.events.size(); ++i) {
    const StandingsEventRecord& event = result.events[i];
    const StandingsEventRecord* previous = i > 0 ? &result.events[i - 1] : nullptr;
    EXPECT_GE(event.time, lastTime);
    lastTime = event.time;
    switch (event.type) {
      case EStandingsEvent::LapCompletedByCar:
        ASSERT_GE(event.carIndex, 0);
        EXPECT_EQ(event.value, ++laps[static_cast<size_t>(event.carIndex)]);
        break;
      case EStandingsEvent::LapCompletedByPlayer:
        ASSERT_NE(previous, nullptr);
        EXPECT_EQ(previous->type, EStandingsEvent::LapCompletedByCar);
        EXPECT_EQ(previous->carIndex, playerIndex);
        EXPECT_EQ(event.value, previous->value);
        break;
      case EStandingsEvent::CarFinished:
        ASSERT_GE(event.carIndex, 0);
        EXPECT_EQ(laps[static_cast<size_t>(event.carIndex)], result.lapsNumber);
        break;
      case EStandingsEvent::PlayerFinished:
        ASSERT_NE(previous, nullptr);
        EXPECT_EQ(previous->type, EStandingsEvent::CarFinished);
        EXPECT_EQ(previous->carIndex, playerIndex);
        playerFinished = true;
        break;
      case EStandingsEvent::PlayerCarPlaceInRaceChanged:
        EXPECT_FALSE(playerFinished) << "place changed after the player's finish";
        break;
    }
  }
}

TEST_P(RaceRunnerTest, EveryCarFinishesAndThePlayersPlaceIsItsFinishRank) {
  const RaceCase& c = GetParam();
  race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
  const RaceResult result = runner.Run({c.level, c.carCount, c.lapsNumber, c.seed, 600.0f});
  SCOPED_TRACE(result.ToText());

  ASSERT_EQ(result.cars.size(), static_cast<size_t>(c.carCount));
  EXPECT_EQ(result.lapsNumber, c.lapsNumber);
  EXPECT_TRUE(result.isPlayerFinished);
  for (const race_runner::CarResult& car : result.cars) {
    EXPECT_TRUE(car.isFinished);
    EXPECT_EQ(car.lapTimes.size(), static_cast<size_t>(c.lapsNumber));
  }
  EXPECT_TRUE(result.cars.back().isPlayer);
  ExpectEventsInOrder(result);

  // The player's place: the cars that finished before it, plus one; the same as the last place
  // event and the player's entry in the ranking.
  const auto playerFinish = std::find_if(result.events.begin(), result.events.end(), [](const StandingsEventRecord& e) {
    return e.type == EStandingsEvent::PlayerFinished;
  });
  const int finishedBefore = static_cast<int>(std::count_if(result.events.begin(), playerFinish, [&](const StandingsEventRecord& e) {
    return e.type == EStandingsEvent::CarFinished && e.carIndex != c.carCount - 1;
  }));
  EXPECT_EQ(result.playerPlace, finishedBefore + 1);
  EXPECT_EQ(result.cars.back().place, result.playerPlace);
  const auto lastPlace = std::find_if(result.events.rbegin(), result.events.rend(), [](const StandingsEventRecord& e) {
    return e.type == EStandingsEvent::PlayerCarPlaceInRaceChanged;
  });
  ASSERT_NE(lastPlace, result.events.rend());
  EXPECT_EQ(lastPlace->value, result.playerPlace);
}

INSTANTIATE_TEST_SUITE_P(BakedLevels, RaceRunnerTest,
                         testing::Values(RaceCase{"Level_01", 4, 1, 7}, RaceCase{"Level_02", 4, 2, 11}),
                         [](const testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.level); });

using RaceRunnerReportTest = RaceRunnerFixture;

// The player lifts the finger in the frame of its finish; the respawns reported are the cars'
// CarRespawned events, and every finished car has its finish time after its last lap.
TEST_F(RaceRunnerReportTest, TheFingerLiftsAtTheFinishAndRespawnsAreTheRespawnedEvents) {
  game::EventManager& events = game::The::EventManager();
  int finishFrame = -1;
  int liftFrame = -1;
  int respawned = 0;
  auto finished = events.PlayerFinished.Subscribe([&] { finishFrame = engine::Time::frameCount(); });
  auto input = events.PlayerInputStateChanged.Subscribe([&](bool down) {
    if (!down && finishFrame >= 0 && liftFrame < 0) liftFrame = engine::Time::frameCount();
  });
  auto respawn = events.CarRespawned.Subscribe([&](game::CarActor*) { ++respawned; });
  race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
  const RaceResult result = runner.Run({"Level_02", 6, 1, 5, 600.0f});
  events.PlayerFinished.Unsubscribe(finished);
  events.PlayerInputStateChanged.Unsubscribe(input);
  events.CarRespawned.Unsubscribe(respawn);
  SCOPED_TRACE(result.ToText());

  ASSERT_TRUE(result.isPlayerFinished);
  EXPECT_EQ(liftFrame, finishFrame);
  int reported = 0;
  for (const race_runner::CarResult& car : result.cars) {
    reported += car.respawns;
    ASSERT_TRUE(car.isFinished);
    float lapsEnd = 0.0f;
    for (float lap : car.lapTimes) lapsEnd += lap;
    EXPECT_NEAR(car.finishTime, lapsEnd, 1e-3f);
  }
  EXPECT_EQ(reported, respawned);
  EXPECT_FALSE(result.leadChanges.empty());
  EXPECT_EQ(result.opponentCrashEventsAfterFinish, 0);
}

// The racing-line player drives a looped race to the end without touch drags, the field with it.
TEST_F(RaceRunnerReportTest, TheRacingLinePlayerFinishesWithTheField) {
  race_runner::RaceSettings settings{"Level_02", 6, 2, 3, 600.0f};
  settings.scriptedPlayer = race_runner::EScriptedPlayer::RacingLine;
  race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
  const RaceResult result = runner.Run(settings);
  SCOPED_TRACE(result.ToText());
  ASSERT_TRUE(result.isPlayerFinished);
  for (const race_runner::CarResult& car : result.cars) EXPECT_TRUE(car.isFinished);
  EXPECT_TRUE(result.stuck.empty());
  ExpectEventsInOrder(result);
}

// One race in an engine of its own, as the runner's command does; with `drawCosmetic` the
// cosmetic stream is drawn after every car's physics step; with `presentation` the wheel models
// and the engine sound run as in the game.
std::string RaceInItsOwnEngine(bool drawCosmetic, bool presentation = false) {
  std::string text;
  engine::Engine engine;
  engine::ResourceStore store;
  {
    float sink = 0.0f;
    auto draw = game::The::EventManager().CarPositionChanged.Subscribe([&](game::CarActor*) {
      if (drawCosmetic) sink += engine::Random::Cosmetic().Value();
    });
    race_runner::RaceRunner runner(race_runner::PrepareBotOpponents);
    race_runner::RaceSettings settings{"Level_01", 4, 1, 9, 600.0f};
    settings.presentation = presentation;
    text = runner.Run(settings).ToText();
    game::The::EventManager().CarPositionChanged.Unsubscribe(draw);
    EXPECT_EQ(sink > 0.0f, drawCosmetic);
  }
  engine.Shutdown();
  framework::StaticInstances::ResetForTests();
  return text;
}

// Draws from the cosmetic stream (sound pitch and start points, clip choice) change nothing in a
// race: seeded apart and drawn every physics step, the race comes out the same to the hundredth.
TEST(RaceRunnerSeedTest, CosmeticDrawsLeaveTheRaceAsItsSeedMakesIt) {
  engine::Random::Cosmetic().Seed(1);
  const std::string plain = RaceInItsOwnEngine(false);
  engine::Random::Cosmetic().Seed(2);
  EXPECT_EQ(RaceInItsOwnEngine(true), plain);
}

// The runner leaves the wheel models and the engine sound off, since nobody sees or hears its
// races; running them, as the game does, gives the same race.
TEST(RaceRunnerSeedTest, ThePresentationLeavesTheRaceAsItIs) {
  engine::Random::Cosmetic().Seed(1);
  const std::string headless = RaceInItsOwnEngine(false);
  engine::Random::Cosmetic().Seed(1);
  EXPECT_EQ(RaceInItsOwnEngine(false, true), headless);
}

using RaceRunnerAloneTest = RaceRunnerFixture;

TEST_F(RaceRunnerAloneTest, WithoutOpponentsThePlayerRacesAloneAndAnOpenTrackOneLap) {
  race_runner::RaceRunner runner;
  const RaceResult result = runner.Run({"Level_01", 8, 3, 3, 600.0f});
  ASSERT_EQ(result.cars.size(), 1u);
  EXPECT_EQ(result.lapsNumber, 1);
  EXPECT_TRUE(result.isPlayerFinished);
  EXPECT_EQ(result.playerPlace, 1);
}

TEST_F(RaceRunnerAloneTest, AMissingLevelEndsTheRaceUnfinishedWithoutCars) {
  race_runner::RaceRunner runner;
  const RaceResult result = runner.Run({"Level_99", 1, 1, 1, 600.0f});
  EXPECT_FALSE(result.isPlayerFinished);
  EXPECT_TRUE(result.cars.empty());
  EXPECT_TRUE(result.events.empty());
}

}  // namespace
