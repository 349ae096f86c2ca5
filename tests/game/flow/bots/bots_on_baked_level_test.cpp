// Opponents from the shipped templates and tuning racing the harness's player car for a lap.
#include <gtest/gtest.h>

#include <map>
#include <algorithm>
#include <cmath>
#include <memory>

#include "apps/tuning/harness/tuning_harness.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/resources/resource_store.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/data/the.h"
#include "game/flow/bots/bot_car_templates.h"
#include "game/flow/bots/bot_cars_loader.h"
#include "game/flow/level/game_utils.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/track/level_prefab_config.h"
#include "tests/framework/framework_test.h"

namespace game {
namespace {

class BotsOnBakedLevelTest : public test::FrameworkTest, public testing::WithParamInterface<const char*> {
 protected:
  BotsOnBakedLevelTest() {
    harness = std::make_unique<tuning::TuningHarness>();
    RegisterBotCarTemplates();
  }
  void TearDown() override {
    harness.reset();
    FrameworkTest::TearDown();
  }

  engine::ResourceStore store;
  std::unique_ptr<tuning::TuningHarness> harness;
};

TEST_P(BotsOnBakedLevelTest, BotsDriveALapWithThePlayerAndStayInTheRace) {
  engine::Random::Seed(7);
  BotCarsLoader& loader = BotCarsLoader::Instance();
  ASSERT_EQ(loader.TemplatesCount(), 3);
  loader.PrepareBotCars(4);
  const std::vector<CarActor*> bots = loader.BotCarsInUse();
  ASSERT_EQ(bots.size(), 4u);
  GameUtils::OnBotCarsInUseChanged(bots);

  tuning::TuningRun run;
  run.level = GetParam();
  run.maxSeconds = 150.0f;
  run.onStart = [&] {
    for (CarActor* bot : bots) bot->gameObject().SetActive(true);
    The::EventManager().RaceStarted.Invoke();
  };
  const tuning::TuningReport report = harness->Drive(run);
  ASSERT_TRUE(report.lapCompleted);

  std::map<int, int> respawnsPerCar;
  for (const tuning::RespawnRecord& respawn : report.respawns) ++respawnsPerCar[respawn.carInstanceID];
  const PlayerCarActor& player = harness->Car();
  LevelPrefabConfig& level = *LevelPrefabConfig::Current();
  for (CarActor* bot : bots) {
    SCOPED_TRACE(bot->gameObject().name());
    EXPECT_FALSE(bot->IsRespawning());
    EXPECT_LE(respawnsPerCar[bot->InstanceID()], 2);
    // Rubber-banding keeps the field within reach of the player over the lap (the short way round
    // on a loop). The sweeping player does not see obstacles: each of its own respawns sets it
    // back, and the field ahead may be that much further away.
    float gap = std::abs(bot->DistanceFromStart() - player.DistanceFromStart());
    if (level.IsRaceTrackLooped()) gap = std::min(gap, level.TrackLength() - gap);
    EXPECT_LT(gap, 250.0f + 25.0f * static_cast<float>(respawnsPerCar[player.InstanceID()]));
  }
}

TEST_F(BotsOnBakedLevelTest, EveryBossOfTheCatalogueGetsItsCarAndProfile) {
  log.Clear();  // what the harness's set-up said
  BotCarsLoader& loader = BotCarsLoader::Instance();
  const std::vector<BossParameters>& bosses = BossBank::Instance().Bosses;
  ASSERT_EQ(bosses.size(), 8u);
  for (const BossParameters& boss : bosses) {
    SCOPED_TRACE(boss.CarPrefab);
    loader.PrepareBossCar(boss);
    const AICarActor* car = loader.CurrentBossCar();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(loader.BotCarsInUse().size(), 1u);
    EXPECT_GE(car->SpeedTuningState().maxSpeedBoostPercentAtTheStart, 1.0f);
    EXPECT_FLOAT_EQ(car->MaxSpeed(), 255.0f);  // the boss movement tuning
  }
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// One open level and one looped level with start and finish merged.
INSTANTIATE_TEST_SUITE_P(Levels, BotsOnBakedLevelTest, testing::Values("Level_01", "Level_02"));

}  // namespace
}  // namespace game
