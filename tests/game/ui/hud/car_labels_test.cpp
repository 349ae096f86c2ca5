// The labels over the cars in real races on the shipped levels: each car's place while the race
// runs, none once it is completed or for a car the standings do not know, the boss's avatar over
// the boss car, and labels that go with their car.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/flow/boss/boss_fight_helper.h"
#include "game/flow/bots/bot_cars_loader.h"
#include "game/flow/level/game_utils.h"
#include "game/race/ai/driver/ai_car_actor.h"
#include "game/race/standings/cars_race_data_update_system.h"
#include "game/ui/hud/car_boss_hud.h"
#include "game/ui/hud/car_labels/car_hud_spawner.h"
#include "game/ui/hud/car_place_hud.h"
#include "game/ui/hud/place_text.h"
#include "tests/game/flow/level/race_flow_fixture.h"

namespace test {
namespace {

// Starts races through the flow fixture and inspects the label that each car's spawner holds for
// it. The tests reach the label through the helpers here, which throw when the spawner is missing
// or the car does not have exactly one live label, so a broken setup ends the test before a bad
// reference is used. Control runs from the flow start, through the race start where a test needs
// it, to frames that let the labels catch up with events and car movement.
class CarLabelsTest : public RaceFlowTest {
 protected:
  static game::CarHUDSpawner& Spawner(game::CarActor& car) {
    auto* spawner = car.gameObject().GetComponent<game::CarHUDSpawner>();
    if (spawner == nullptr) throw std::runtime_error("a racing car without its label spawner");
    return *spawner;
  }
  static game::CarHUDBase& OnlyLabel(game::CarActor& car) {
    const auto& labels = Spawner(car).SpawnedCarHuds();
    if (labels.size() != 1 || labels[0].get() == nullptr) throw std::runtime_error("not one label over the car");
    return *labels[0].get();
  }
  // Passing true also finds a label on an inactive child. The result is dereferenced unchecked, so
  // the HUD must contain a TextLabel.
  static std::string LabelText(game::CarHUDBase& hud) {
    return hud.gameObject().GetComponentInChildren<engine::TextLabel>(true)->text();
  }
};

TEST_F(CarLabelsTest, EveryCarShowsItsPlaceWhileTheRaceRunsAndNoneOnceItIsCompleted) {
  StartFlow();
  StartRace();
  Frames(30, kFrame);
  const auto& places = game::Level::Current()->CarsRaceDataUpdateSystem()->CarIDToCarPlaceMap();
  const std::vector<engine::Ref<game::CarActor>>& cars = game::GameUtils::GetAllCarsInRace();
  // With a single car the check for distinct places at the end would prove nothing.
  ASSERT_GE(cars.size(), 2u);
  std::set<std::string> shown;
  for (const engine::Ref<game::CarActor>& ref : cars) {
    game::CarActor& car = *ref;
    auto* hud = dynamic_cast<game::CarPlaceHUD*>(&OnlyLabel(car));
    ASSERT_NE(hud, nullptr) << car.gameObject().name();
    EXPECT_EQ(hud->TargetCar(), &car);
    ASSERT_TRUE(hud->ViewHolder()->activeSelf());
    // The lookup throws if a racing car has no entry in the standings.
    const int place = places.at(car.InstanceID());
    // Place and suffix are joined without a blank or size tag, so place 1 must read "1st".
    EXPECT_EQ(LabelText(*hud), std::to_string(place) + game::PlaceSuffix(place));
    shown.insert(LabelText(*hud));
    // The offset is in the car's own space, so the expected point turns with the car as well as
    // moving with it.
    const engine::Vector3 expected = car.transform().TransformPoint(hud->Offset());
    EXPECT_LT(engine::Vector3::Distance(hud->transform().position(), expected), 1e-3f) << "it follows its car";
  }
  // Two cars showing the same place would collapse into one entry and make the set smaller than
  // the car list.
  EXPECT_EQ(shown.size(), cars.size()) << "one place per car";

  game::The::EventManager().PlayerFinished.Invoke();
  // The views are checked only after a frame has run on the completed race.
  Frame(kFrame);
  for (const engine::Ref<game::CarActor>& ref : cars) EXPECT_FALSE(OnlyLabel(*ref).ViewHolder()->activeSelf());
}

TEST_F(CarLabelsTest, CarTheStandingsDoNotKnowShowsNoPlace) {
  StartFlow();
  StartRace();
  auto* stranger = engine::GameObject::Create("Stranger");
  stranger->SetActive(false);
  game::CarActor* car = stranger->AddComponent<game::AICarActor>();
  engine::GameObject* label = store.Load<engine::Template>("UI/HUD/CarPlaceHUD")->Instantiate();
  auto* hud = label->GetComponent<game::CarPlaceHUD>();
  // The label is bound by hand, without a spawner, to a car that never joined the race, so the
  // standings hold no place for it.
  hud->BindToCar(car);
  Frame(kFrame);
  EXPECT_FALSE(hud->ViewHolder()->activeSelf());
}

TEST_F(CarLabelsTest, LabelsGoWithTheirCarAndOnesDestroyedElsewhereAreSkipped) {
  StartFlow();
  StartRace();
  game::CarActor& car = *game::GameUtils::GetAllCarsInRace().front();
  game::CarHUDSpawner& spawner = Spawner(car);
  // The Ref reads as null once its label is destroyed, which the last check of this test relies on
  // for the second label.
  engine::Ref<game::CarHUDBase> label = &OnlyLabel(car);
  spawner.ToggleCarHUDsVisibility(false);
  EXPECT_FALSE(label->gameObject().activeSelf());
  spawner.ToggleCarHUDsVisibility(true);
  EXPECT_TRUE(label->gameObject().activeSelf());

  // The label is destroyed behind the spawner's back, so the deactivation below meets a dead
  // entry. It must still empty the list and log no exception.
  engine::Destroy(&label->gameObject());
  car.gameObject().SetActive(false);
  EXPECT_TRUE(spawner.SpawnedCarHuds().empty());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Exception"));
  car.gameObject().SetActive(true);
  // Reactivating the car has to spawn exactly one new label, or the helper throws.
  engine::Ref<game::CarHUDBase> again = &OnlyLabel(car);
  car.gameObject().SetActive(false);
  EXPECT_EQ(again.get(), nullptr) << "destroyed with the car's deactivation";
}

TEST_F(CarLabelsTest, BossCarCarriesItsBossAvatar) {
  // The boss list is set before the boss level is prepared and its index looked up, and the flow
  // then starts on that level.
  rewards().Bosses = {{game::EBoss::Chen, 3, 500, 20}};
  game::PlayerProfile::Load();
  game::BossFightHelper::PrepareForBossLevel();
  StartFlow(game::BossFightHelper::GetLevelIndexForBoss(game::EBoss::Chen));
  game::AICarActor* boss = game::BotCarsLoader::Instance().CurrentBossCar();
  ASSERT_NE(boss, nullptr);
  // The boss car carries one label in total, and the cast shows that it is the boss kind instead
  // of a place label.
  auto* hud = dynamic_cast<game::CarBossHUD*>(&OnlyLabel(*boss));
  ASSERT_NE(hud, nullptr);
  engine::Transform* avatarObject = hud->transform().Find("View/Avatar");
  ASSERT_NE(avatarObject, nullptr);
  const engine::Image* avatar = avatarObject->gameObject().GetComponent<engine::Image>();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->spriteName(), "Avatar_Chen") << "the atlas sprite named by the boss's avatar path";
  EXPECT_EQ(hud->TargetCar(), boss);
}

}  // namespace
}  // namespace test
