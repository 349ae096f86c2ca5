// A boss race through the game's flow on the shipped levels: the boss's entrance brings both cars
// onto the grid, the start screen waits for it, its own countdown starts the race; a boss without
// a catalogue entry races without it; and a long career meets every boss of the shipped lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "framework/update/update_layers_manager.h"
#include "framework/update/updates_system.h"
#include "game/flow/boss/boss_cut_scene.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/bots/bot_cars_loader.h"
#include "game/flow/level/level_changer.h"
#include "game/flow/race_components.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace {

using game::BossCutScene;
using game::BossFightHelper;
using game::EBoss;

// Two frames at 60 per second, about 0.033 s, plus a little for rounding: events are seen on frame
// boundaries, so a measured span can be off by a frame at either end.
constexpr double kFrameSlack = 2.0 / 60.0 + 1e-6;

class BossArrivalTest : public test::RaceFlowTest {
 protected:
  void TearDown() override {
    // The handler captures this test, so it is removed before the base class tears the flow down.
    game::The::EventManager().LevelStarting.Unsubscribe(starting);
    RaceFlowTest::TearDown();
  }

  void StartBossFlow(EBoss boss) {
    // The list is cut down to the one boss before the profile is loaded, so the rules have no
    // other boss to choose.
    rewards().Bosses = {{boss, 3, 500, 20}};
    game::PlayerProfile::Load();
    BossFightHelper::PrepareForBossLevel();
    // Subscribed before the flow starts, so the event cannot be missed. The time stays at -1 until
    // the race begins.
    starting = game::The::EventManager().LevelStarting.Subscribe([this](int) { raceStartTime = engine::Time::time(); });
    StartFlow(BossFightHelper::GetLevelIndexForBoss(boss));
  }

  double raceStartTime = -1.0;
  decltype(game::The::EventManager().LevelStarting)::Handler starting;
};

TEST_F(BossArrivalTest, TheEntranceBringsBothCarsOnTheGridThenItsCountdownStartsTheRace) {
  StartBossFlow(EBoss::ElDiablo);
  // Taken once the flow is set up; the length of the entrance is measured from here.
  const double setUpTime = engine::Time::time();
  BossCutScene* cutScene = BossCutScene::Current();
  ASSERT_NE(cutScene, nullptr);
  ASSERT_TRUE(cutScene->gameObject().activeSelf()) << "the arrival plays at the set-up";
  game::PlayerCarActor* player = game::PlayerCarActor::Current();
  game::AICarActor* boss = game::BotCarsLoader::Instance().CurrentBossCar();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(boss, nullptr);
  const game::RoadSlicesMap& map = *game::LevelPrefabConfig::Current()->GetRoadSlicesMap();
  // The slice under the player gives the direction of the roll, and the one 10 m further on gives
  // the place and heading of the scene.
  const game::RoadSliceNative carSlice = map.EvaluateByDistance(player->DistanceFromStart(), false);
  const game::RoadSliceNative sceneSlice = map.EvaluateByDistance(player->DistanceFromStart() + 10.0f, false);
  // Copies of the positions before the entrance has moved the cars; the later distances are
  // measured against them.
  const engine::Vector3 playerBack = player->transform().position();
  const engine::Vector3 bossBack = boss->transform().position();

  EXPECT_LT((cutScene->transform().position() - sceneSlice.CenterPointPosition()).Magnitude(), 1e-3f);
  EXPECT_GT(engine::Vector3::Dot(cutScene->transform().forward(), sceneSlice.Forward()), 0.999f);
  // The camera looks at the midpoint between the two cars as they stand before the roll.
  EXPECT_LT((cutScene->CameraTarget()->position() - (playerBack + bossBack) * 0.5f).Magnitude(), 1e-3f);
  EXPECT_EQ(windows->OpenedWindowNames().size(), 0u) << "the start screen waits for the arrival";

  // OpeningTime is negative until a window has opened, so this runs frames until the start screen
  // appears.
  ASSERT_TRUE(RunUntil([&] { return OpeningTime(game::EWindow::StartScreenUI) >= 0.0; }));
  EXPECT_NEAR(OpeningTime(game::EWindow::StartScreenUI) - setUpTime, 5.0, kFrameSlack);
  // Each car rolled 5 m along the road at the player's slice back to its grid place.
  for (const auto& [car, back] : {std::pair<game::CarActor*, engine::Vector3>{player, playerBack}, {boss, bossBack}}) {
    const engine::Vector3 rolled = car->transform().position() - back;
    // Both cars are held to the direction at the player's slice, so the boss does not follow the
    // road at its own place. The whole vector is compared, which also rules out a drift to the
    // side.
    EXPECT_LT((rolled - carSlice.Forward() * 5.0f).Magnitude(), 1e-3f) << car->gameObject().name();
  }

  StartRace();
  const double countdownTime = OpeningTime(game::EWindow::CountdownScreenUI);
  ASSERT_GE(countdownTime, 0.0);
  // The span runs from the opening of the countdown screen to the LevelStarting event, so it
  // measures the countdown alone and not the wait on the start screen.
  EXPECT_NEAR(raceStartTime - countdownTime, 3.0, kFrameSlack) << "the entrance's own countdown, not the common one";
  EXPECT_TRUE(cutScene->gameObject().activeSelf()) << "shown until the player has driven away";
  FinishRace(1);
  EXPECT_FALSE(cutScene->gameObject().activeSelf()) << "the race's end hides it";
}

TEST_F(BossArrivalTest, ABossWithoutACatalogueEntryIsLoggedAndRacedWithoutItsEntrance) {
  // Removed before the flow starts, while StartBossFlow still puts Pepe in the rules' list: the
  // race is due, but the lookup of its parameters fails.
  std::erase_if(game::The::BossBank().Bosses, [](const game::BossParameters& b) { return b.Type == EBoss::Pepe; });
  StartBossFlow(EBoss::Pepe);
  EXPECT_TRUE(log.Contains("No boss parameters for boss Pepe"));
  // The scene object is there but must stay inactive, and the race still gets a countdown below.
  EXPECT_FALSE(BossCutScene::Current()->gameObject().activeSelf());
  StartRace();
  EXPECT_GE(OpeningTime(game::EWindow::CountdownScreenUI), 0.0);
}

TEST_F(BossArrivalTest, ALongCareerMeetsEveryBossWithItsCarProfileNameAndRewards) {
  // The shipped rules and lists, raced by rule only: a win in every race. The boss cars join their
  // update layers as in the game.
  framework::UpdateLayersManager::Create(*framework::UpdatesSystem::CreateInstanceIfNone(false));
  game::RegisterRaceComponents();
  game::PlayerProfile::Load();
  std::set<EBoss> met;
  std::set<int> bossLevels;
  game::LevelChanger& levels = game::LevelChanger::Instance();
  // The limit of 80 races keeps the loop finite if a boss never turns up; the count after the loop
  // then reports it.
  for (int race = 0; race < 80 && met.size() < 8; ++race) {
    if (!BossFightHelper::IsBossLevel()) {
      // Read before the win is counted, so only wins on levels where the boss rules were already
      // unlocked add to the progress.
      const bool wasUnlocked = BossFightHelper::IsBossesMechanicsUnlocked();
      if (wasUnlocked) BossFightHelper::OnCommonLevelCompleted(1);
      // Checked after the win was counted, so the win that completes the progress makes the very
      // next race a boss race.
      if (BossFightHelper::IsReadyToBoss()) BossFightHelper::PrepareForBossLevel();
      levels.OnLevelCompleted(true);
      continue;
    }
    ASSERT_TRUE(levels.GetCurrentLevelConfig()->bossLevel);
    bossLevels.insert(levels.CurrentLevelIndex());
    const game::BossParameters* boss = BossFightHelper::CurrentBoss();
    ASSERT_NE(boss, nullptr);
    // A set, so a boss met twice does not bring the loop closer to its end.
    met.insert(boss->Type);
    EXPECT_FALSE(boss->Name.empty());
    EXPECT_GT(BossFightHelper::CurrencyReward(), 0) << boss->Name;
    EXPECT_GT(BossFightHelper::PremiumCurrencyReward(), 0) << boss->Name;
    // Cleared so that the error count below covers this boss's car alone and the message names the
    // right one.
    log.Clear();
    game::BotCarsLoader::Instance().PrepareBossCar(*boss);
    EXPECT_NE(game::BotCarsLoader::Instance().CurrentBossCar(), nullptr) << boss->Name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << boss->Name;
    // The rewards and the car were checked while this boss was still the current one; completing
    // its level comes after that and before the move to the next level.
    BossFightHelper::CompleteBossLevel();
    levels.OnLevelCompleted(true);
  }
  EXPECT_EQ(met.size(), 8u);
  // Level indices are collected in a set as well, so the bosses must have been spread over at
  // least three different levels.
  EXPECT_GE(bossLevels.size(), 3u);
}

}  // namespace
