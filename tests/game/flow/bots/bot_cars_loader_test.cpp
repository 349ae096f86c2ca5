/*
 * Checks how the loader turns car templates and driver profiles, written as JSON into a temporary
 * asset folder, into the cars of a race. The fixture writes the profiles and registers the car
 * components; each test adds the templates it needs and then asks the shared loader for bots or a
 * boss. Results are read from the loader's list of cars in use and from its change event. The
 * loader is a static instance, so it is reset around each test to keep cars and subscribers from
 * leaking into the next.
 */
#include "game/flow/bots/bot_cars_loader.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "framework/utils/static_instances.h"
#include "game/data/catalogues/boss_bank.h"
#include "game/flow/bots/bot_car_templates.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "tests/engine/resources/asset_folder.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

// A profile is told apart by the start boost it gives (its range is a single value).
std::string Profile(const std::string& boost) {
  // The boost is pasted into the JSON as given. The movement path names a file the fixture writes,
  // and the speed of 200 checked later comes from there.
  return R"({"maxSpeedBoostPercentRangeAtTheStart":{"min":)" + boost + R"(,"max":)" + boost +
         R"(},"maxSpeedBoostPercentRangeAtTheEnd":{"min":1,"max":1},)"
         R"("movementParameters":"Parameters/CarMovement/Test"})";
}

// The template's name becomes the name of the created object, by which the tests tell the cars
// apart.
std::string Car(const std::string& name) {
  return R"({"template":{"name":")" + name + R"(","components":[{"type":"AICarActor"}]}})";
}

class BotCarsLoaderTest : public test::EngineTest {
 protected:
  BotCarsLoaderTest() {
    framework::StaticInstances::ResetForTests();
    // The templates name their component by a string, so its type must be registered before a car
    // is built.
    RegisterAICarComponents();
    // Profile A goes to exactly one car, B to one or two, and the default D to the cars left over.
    assets.Write("Parameters/AIParameters.json", R"({
      "DefaultAICarProfile":"Parameters/AICarProfiles/D",
      "AICarProfiles":[{"aiCarProfile":"Parameters/AICarProfiles/A","minNumber":1,"maxNumber":1},
                       {"aiCarProfile":"Parameters/AICarProfiles/B","minNumber":1,"maxNumber":2}]})");
    assets.Write("Parameters/AICarProfiles/A.json", Profile("1.1"));
    assets.Write("Parameters/AICarProfiles/B.json", Profile("1.2"));
    assets.Write("Parameters/AICarProfiles/D.json", Profile("1.3"));
    assets.Write("Parameters/CarMovement/Test.json", R"({"MaxSpeedKMPerHour":200})");
  }
  // The body runs before the asset folder and the engine fixture are destroyed, so the loader is
  // dropped while both still exist.
  ~BotCarsLoaderTest() override { framework::StaticInstances::ResetForTests(); }

  void WriteThreeTemplates() {
    for (const char* name : {"Alpha", "Beta", "Gamma"})
      assets.Write(std::string("OpponentCars/") + name + ".json", Car(name));
  }

  test::AssetFolder assets;
};

TEST_F(BotCarsLoaderTest, FiveBotsOverThreeTemplatesUseEachOnceAndShareTheProfiles) {
  WriteThreeTemplates();
  // The choice is random, so the rules are checked over twenty fixed seeds; the trace names the
  // seed that fails.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    BotCarsLoader& loader = BotCarsLoader::Instance();
    int changes = 0;
    // The callback holds a reference to a local of this pass. The reset at the end of the loop
    // drops the loader before that local is gone.
    loader.BotCarsInUseChanged.Subscribe([&changes] { ++changes; });
    loader.PrepareBotCars(5);
    EXPECT_EQ(changes, 1);

    const std::vector<CarActor*> cars = loader.BotCarsInUse();
    ASSERT_EQ(cars.size(), 5u);
    std::set<std::string> firstThree;
    std::map<std::string, int> perTemplate;
    std::map<float, int> perProfile;
    std::set<CarActor*> distinct(cars.begin(), cars.end());
    EXPECT_EQ(distinct.size(), 5u);
    for (size_t i = 0; i < cars.size(); ++i) {
      const std::string& name = cars[i]->gameObject().name();
      // With three templates the first three cars must all differ; only the fourth and fifth may
      // repeat a name.
      if (i < 3) firstThree.insert(name);
      ++perTemplate[name];
      EXPECT_FALSE(cars[i]->gameObject().activeSelf());
      const auto& ai = static_cast<AICarActor&>(*cars[i]);
      ++perProfile[ai.SpeedTuningState().maxSpeedBoostPercentAtTheStart];
      EXPECT_FLOAT_EQ(ai.MaxSpeed(), 200.0f);
    }
    EXPECT_EQ(firstThree.size(), 3u);
    EXPECT_EQ(perTemplate.size(), 3u);
    EXPECT_EQ(perProfile[1.1f], 1);
    EXPECT_GE(perProfile[1.2f], 1);
    EXPECT_LE(perProfile[1.2f], 2);
    // A takes 1 and B takes 1 or 2, which leaves 3 or 2 cars for D. A car with any other boost
    // would make the sum fall short of 5.
    EXPECT_EQ(perProfile[1.1f] + perProfile[1.2f] + perProfile[1.3f], 5);
    framework::StaticInstances::ResetForTests();
  }
}

TEST_F(BotCarsLoaderTest, CarsAreReusedAcrossRaces) {
  WriteThreeTemplates();
  BotCarsLoader& loader = BotCarsLoader::Instance();
  loader.PrepareBotCars(3);
  const std::vector<CarActor*> first = loader.BotCarsInUse();
  // The cars are switched on as if raced, so the second call has to switch them off again.
  for (CarActor* car : first) car->gameObject().SetActive(true);
  loader.PrepareBotCars(3);
  const std::vector<CarActor*> second = loader.BotCarsInUse();
  // Sets are compared because the same cars may come back in another order.
  EXPECT_EQ(std::set<CarActor*>(first.begin(), first.end()), std::set<CarActor*>(second.begin(), second.end()));
  for (CarActor* car : second) EXPECT_FALSE(car->gameObject().activeSelf());
}

TEST_F(BotCarsLoaderTest, FewerBotsThanProfilesLeaveTheRestUnused) {
  WriteThreeTemplates();
  BotCarsLoader::Instance().PrepareBotCars(1);
  const std::vector<CarActor*> cars = BotCarsLoader::Instance().BotCarsInUse();
  ASSERT_EQ(cars.size(), 1u);
  // The one car takes profile A, the first in the list; the minimum of one for B goes unmet.
  EXPECT_FLOAT_EQ(static_cast<AICarActor&>(*cars[0]).SpeedTuningState().maxSpeedBoostPercentAtTheStart, 1.1f);
}

TEST_F(BotCarsLoaderTest, NoTemplatesMeansNoBotsAndALogLine) {
  BotCarsLoader& loader = BotCarsLoader::Instance();
  int changes = 0;
  loader.BotCarsInUseChanged.Subscribe([&changes] { ++changes; });
  loader.PrepareBotCars(4);
  EXPECT_TRUE(loader.BotCarsInUse().empty());
  // The event is raised even though the list is empty, so listeners still hear of the change.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(log.Contains("No opponent car templates under \"OpponentCars/\""));
}

TEST_F(BotCarsLoaderTest, BossRaceHasOnlyTheBossAppendedAndRaisesTheEventTwice) {
  WriteThreeTemplates();
  assets.Write("OpponentCars/Bosses/Boss_Test.json", Car("Boss"));
  BotCarsLoader& loader = BotCarsLoader::Instance();
  EXPECT_EQ(loader.TemplatesCount(), 3);  // bosses are not common opponents
  loader.PrepareBotCars(2);
  // Subscribing after the common bots are prepared keeps their event out of the count.
  int changes = 0;
  loader.BotCarsInUseChanged.Subscribe([&changes] { ++changes; });
  BossParameters boss;
  boss.CarPrefab = "OpponentCars/Bosses/Boss_Test";
  boss.AIProfile = "Parameters/AICarProfiles/B";
  loader.PrepareBossCar(boss);
  EXPECT_EQ(changes, 2);
  const std::vector<CarActor*> cars = loader.BotCarsInUse();
  // The two common bots have left the list, and the boss is its only car.
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(cars[0], loader.CurrentBossCar());
  // The boss drives with the profile from its own parameters, here B with 1.2, not with one dealt
  // from the common list.
  EXPECT_FLOAT_EQ(loader.CurrentBossCar()->SpeedTuningState().maxSpeedBoostPercentAtTheStart, 1.2f);

  loader.PrepareBotCars(2);
  // A frame passes before the checks, so that the removal of the boss car can take effect.
  Frame();
  EXPECT_EQ(loader.CurrentBossCar(), nullptr);
  EXPECT_EQ(loader.BotCarsInUse().size(), 2u);
}

}  // namespace
}  // namespace game
