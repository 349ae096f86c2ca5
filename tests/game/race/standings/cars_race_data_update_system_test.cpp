#include "game/race/standings/cars_race_data_update_system.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"
#include "tests/game/race/cars/car_test_fixture.h"

namespace {

constexpr float L = 1000.0f;  // the straight test track

// Cars placed by hand, off the physics step (which would locate them by their body): a respawn at
// once with no track under the car only moves its distance.
void MoveTo(game::CarActor& car, float distance) {
  framework::RemoveFromUpdate(car, framework::EUpdateLayer::Physics);
  car.TriggerRespawn(distance, 0.0f);
}

class StandingsTest : public test::CarTest {
 protected:
  StandingsTest() {
    map = &LoadStraightLevel();
    auto& events = game::The::EventManager();
    events.LapCompletedByCar.Subscribe([this](game::CarActor* car, int lap) { Log("lap " + Name(car) + " " + std::to_string(lap)); });
    events.LapCompletedByPlayer.Subscribe([this](int lap) { Log("player lap " + std::to_string(lap)); });
    events.CarFinished.Subscribe([this](game::CarActor* car) { Log("finished " + Name(car)); });
    events.PlayerFinished.Subscribe([this] { Log("player finished"); });
    events.PlayerCarPlaceInRaceChanged.Subscribe([this](int place) { Log("place " + std::to_string(place)); });
    events.LevelProgressChanged.Subscribe([this](float progress) { lastProgress = progress; });
  }

  test::TestCarActor& Opponent(float distance) {
    test::TestCarActor& car = MakeCar();
    MoveTo(car, distance);
    cars.emplace_back(&car);
    return car;
  }
  game::PlayerCarActor& Player(float distance) {
    engine::GameObject* root = engine::GameObject::Create("PlayerCar");
    auto* car = root->AddComponent<game::PlayerCarActor>();
    MoveTo(*car, distance);
    player = car;
    cars.emplace_back(car);
    return *car;
  }
  game::CarsRaceDataUpdateSystem& Start(float start, float finish, int laps, bool merged) {
    system = std::make_unique<game::CarsRaceDataUpdateSystem>(cars, *map, start, finish, laps, merged);
    system->Enable();
    return *system;
  }
  std::string Name(game::CarActor* car) const { return car == player ? "P" : std::to_string(IndexOf(car)); }
  size_t IndexOf(game::CarActor* car) const {
    for (size_t i = 0; i < cars.size(); ++i) {
      if (cars[i].get() == car) return i;
    }
    return cars.size();
  }
  void Log(const std::string& line) { events.push_back(line); }

  game::RoadSlicesMap* map = nullptr;
  std::vector<engine::Ref<game::CarActor>> cars;
  game::CarActor* player = nullptr;
  std::unique_ptr<game::CarsRaceDataUpdateSystem> system;
  std::vector<std::string> events;
  float lastProgress = -1.0f;
};

// A car's path as fractions of the track, one update per step.
struct LapCase {
  const char* name;
  bool merged;
  float finish;  // normalized; the start is 0.02
  std::vector<float> path;
  int lapsCompleted;
  int finishPointsPassed;
};

class LapRuleTest : public StandingsTest, public testing::WithParamInterface<LapCase> {};

TEST_P(LapRuleTest, CountsLapsAndFinishPasses) {
  const LapCase& c = GetParam();
  test::TestCarActor& car = Opponent(0.02f * L);
  Start(0.02f, c.finish, 9, c.merged);
  for (float at : c.path) {
    MoveTo(car, at * L);
    Frames(1, 0.02f);
  }
  const game::CarRaceData& record = *system->GetCarRaceData(car);
  EXPECT_EQ(record.lapsCompleted, c.lapsCompleted);
  EXPECT_EQ(record.finishPointsPassed, c.finishPointsPassed);
}

INSTANTIATE_TEST_SUITE_P(
    Wraps, LapRuleTest,
    testing::Values(
        LapCase{"ForwardWrapGainsALap", true, 0.02f, {0.3f, 0.6f, 0.9f, 0.05f}, 1, 1},
        LapCase{"BackwardWrapLosesALap", true, 0.02f, {0.05f, 0.9f}, -1, 0},
        // Finish at 0.95, jumped over together with distance 0: the wrap counts the pass.
        LapCase{"SkippedFinishCountsOnWrap", false, 0.95f, {0.3f, 0.6f, 0.9f, 0.03f}, 1, 1},
        LapCase{"SkippedFinishCountsOnce", false, 0.95f, {0.3f, 0.6f, 0.9f, 0.03f, 0.5f, 0.96f}, 1, 2},
        // Separate start and finish on a loop: every lap's finish counts.
        LapCase{"SeparateFinishEveryLap", false, 0.5f,
                {0.3f, 0.6f, 0.9f, 0.1f, 0.3f, 0.6f, 0.9f, 0.1f, 0.3f, 0.6f}, 2, 3},
        LapCase{"MergedFinishEveryLap", true, 0.02f, {0.3f, 0.6f, 0.9f, 0.05f, 0.3f, 0.6f, 0.9f, 0.05f}, 2, 2},
        // Rolling back across the start and driving over the finish distance again gives no lap.
        LapCase{"RollbackOnLapOneNoPass", true, 0.02f, {0.3f, 0.6f, 0.9f, 0.05f, 0.98f, 0.5f}, 0, 1},
        LapCase{"RollbackAndForwardAgain", true, 0.02f, {0.3f, 0.6f, 0.9f, 0.05f, 0.98f, 0.04f, 0.3f}, 1, 1},
        LapCase{"RollbackBeforeStartSeparate", false, 0.5f, {0.1f, 0.97f, 0.6f, 0.9f, 0.01f, 0.3f}, 0, 0},
        LapCase{"BackOnFirstLapSeparateFinishCounts", false, 0.5f, {0.1f, 0.97f, 0.6f, 0.9f, 0.01f, 0.3f, 0.6f}, 0, 1},
        LapCase{"RollbackAfterSecondLap", false, 0.5f, {0.3f, 0.6f, 0.9f, 0.1f, 0.3f, 0.6f, 0.9f, 0.1f, 0.95f, 0.6f, 0.9f, 0.1f}, 2, 2}),
    [](const testing::TestParamInfo<LapCase>& info) { return std::string(info.param.name); });

TEST_F(StandingsTest, OneLapOpenTrackEndsAtFirstFinishPassWithEventsInOrder) {
  game::CarActor& rival = Opponent(10.0f);
  game::CarActor& me = Player(5.0f);
  Start(0.0f, 0.4f, 1, false);
  Frames(1, 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"place 2"}));
  MoveTo(rival, 300.0f);
  MoveTo(me, 405.0f);
  Frames(1, 0.02f);
  // Passing the rival on the line counts: the finishing update's ranking is the player's place.
  EXPECT_EQ(events, (std::vector<std::string>{"place 2", "lap P 1", "player lap 1", "finished P", "player finished", "place 1"}));
  EXPECT_FLOAT_EQ(lastProgress, 1.0f);
  EXPECT_TRUE(system->IsPlayerFinished());
  EXPECT_EQ(system->PlayerCarPlace(), 1);

  // The rival passes the player's recorded distance and finishes later: the player's place stays,
  // and the ranking keeps the finish order.
  events.clear();
  MoveTo(rival, 450.0f);
  Frames(1, 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"lap 0 1", "finished 0"}));
  EXPECT_EQ(system->PlayerCarPlace(), 1);
  EXPECT_EQ(system->CarIDToCarPlaceMap().at(me.InstanceID()), 1);
  EXPECT_EQ(system->CarIDToCarPlaceMap().at(rival.InstanceID()), 2);
}

TEST_F(StandingsTest, TiesGoToTheCarEarlierInTheListAndThePlayerLosesThem) {
  game::CarActor& a = Opponent(100.0f);
  game::CarActor& b = Opponent(100.0f);
  game::CarActor& me = Player(100.0f);
  Start(0.0f, 1.0f, 1, false);
  Frames(1, 0.02f);
  const auto& places = system->CarIDToCarPlaceMap();
  EXPECT_EQ(places.at(a.InstanceID()), 1);
  EXPECT_EQ(places.at(b.InstanceID()), 2);
  EXPECT_EQ(places.at(me.InstanceID()), 3);
  EXPECT_EQ(system->PlayerCarPlace(), 3);
  EXPECT_EQ(game::CarActorExtensions::GetRaceData(b), system->GetCarRaceData(b));
}

// Cars over the line in the same update rank by how far past it they are, whatever their list
// order; equally far, the earlier in the list first (the player last). Later finishers stay behind.
TEST_F(StandingsTest, CarsFinishingInOneUpdateRankByHowFarPastTheLineTheyAre) {
  game::CarActor& a = Opponent(390.0f);
  game::CarActor& b = Opponent(390.0f);
  game::CarActor& c = Opponent(390.0f);
  game::CarActor& late = Opponent(300.0f);
  game::CarActor& me = Player(390.0f);
  Start(0.0f, 0.4f, 1, false);
  Frames(1, 0.02f);
  MoveTo(a, 401.0f);
  MoveTo(b, 404.0f);
  MoveTo(c, 402.0f);
  MoveTo(me, 402.0f);
  Frames(1, 0.02f);
  MoveTo(late, 430.0f);  // further past the line, but an update later
  Frames(1, 0.02f);
  const auto& places = system->CarIDToCarPlaceMap();
  EXPECT_EQ(places.at(b.InstanceID()), 1);
  EXPECT_EQ(places.at(c.InstanceID()), 2);
  EXPECT_EQ(places.at(me.InstanceID()), 3);
  EXPECT_EQ(places.at(a.InstanceID()), 4);
  EXPECT_EQ(places.at(late.InstanceID()), 5);
  EXPECT_EQ(system->PlayerCarPlace(), 3);
}

TEST_F(StandingsTest, RespawningCarKeepsItsDistanceAndItsRollbackIsOneJump) {
  test::TestCarActor& car = Opponent(0.95f * L);
  Start(0.02f, 0.02f, 3, true);
  MoveTo(car, 0.05f * L);
  Frames(1, 0.02f);
  ASSERT_EQ(system->GetCarRaceData(car)->lapsCompleted, 1);
  car.TriggerRespawn(0.97f * L, 1000.0f);  // rolled back across the start, still respawning
  Frames(3, 0.02f);
  EXPECT_EQ(system->GetCarRaceData(car)->lapsCompleted, 1);
  EXPECT_FLOAT_EQ(system->GetCarRaceData(car)->carDistanceFromStart, 0.05f * L);
}

TEST_F(StandingsTest, RacePercentIsNotClampedOnALoop) {
  test::TestCarActor& car = Opponent(0.02f * L);
  Start(0.02f, 0.02f, 1, true);
  for (float at : {0.5f, 0.99f, 0.01f}) {
    MoveTo(car, at * L);
    Frames(1, 0.02f);
  }
  const game::CarRaceData& record = *system->GetCarRaceData(car);
  EXPECT_FALSE(record.isFinished);
  EXPECT_GT(record.RacePercentCompleted(), 1.0f);
  EXPECT_TRUE(record.IsOnLastLap());
}

TEST_F(StandingsTest, LevelClearedDisablesAndEmptiesThePlaceMapButKeepsRecords) {
  test::TestCarActor& car = Opponent(200.0f);
  Start(0.0f, 1.0f, 1, false);
  Frames(1, 0.02f);
  ASSERT_EQ(system->CarIDToCarPlaceMap().size(), 1u);
  game::The::EventManager().LevelCleared.Invoke();
  EXPECT_FALSE(system->IsEnabled());
  EXPECT_TRUE(system->CarIDToCarPlaceMap().empty());
  MoveTo(car, 300.0f);
  Frames(1, 0.02f);
  EXPECT_FLOAT_EQ(system->GetCarRaceData(car)->carDistanceFromStart, 200.0f);
}

}  // namespace
