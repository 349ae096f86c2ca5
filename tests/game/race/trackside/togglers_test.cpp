/*
 * Tests the components that switch scenery, components and track objects on or off by car
 * distance, completed laps or a trigger. Cars are put at exact distances with MoveTo, then Frames
 * runs longer than a toggler's check interval before the state is read. Laps are sent through the
 * shared EventManager and trigger entries are called directly. The race's car list is shared by
 * the whole process, so the fixture empties it before and after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/data/events/event_manager.h"
#include "game/flow/level/game_utils.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/trackside/components_toggler_by_distance_from_player_car.h"
#include "game/race/trackside/object_on_track_active_state_controller.h"
#include "game/race/trackside/obstacles_toggler.h"
#include "game/race/trackside/toggle_objects_by_on_trigger_enter_event.h"
#include "tests/game/race/cars/car_test_fixture.h"

namespace {

using engine::GameObject;

// Cars placed by hand, off the physics step: a respawn at once only moves their distance.
void MoveTo(game::CarActor& car, float distance) {
  // Without this the car's own physics update could move it between placement and check. Tests
  // move the same car repeatedly, so this also runs for a car that has already been removed.
  framework::RemoveFromUpdate(car, framework::EUpdateLayer::Physics);
  car.TriggerRespawn(distance, 0.0f);
}

// Something that switches: a component with nothing to do.
class Marker final : public engine::Component {};

class TogglersTest : public test::CarTest {
 protected:
  TogglersTest() {
    LoadStraightLevel();
    game::GameUtils::GetAllCarsInRace().clear();
  }
  // Runs before the base fixture is torn down, so the list does not carry entries for this test's
  // cars into the next one.
  ~TogglersTest() override { game::GameUtils::GetAllCarsInRace().clear(); }

  game::CarActor& Car(float distance) {
    test::TestCarActor& car = MakeCar();
    MoveTo(car, distance);
    // ObjectOnTrackActiveStateController looks at the cars in this list, so a car missing from it
    // would not count.
    game::GameUtils::GetAllCarsInRace().emplace_back(&car);
    return car;
  }
  // The player becomes the current player car but is not put in the race list; the tests that use
  // it depend on the former.
  game::PlayerCarActor& Player(float distance) {
    GameObject* root = GameObject::Create("PlayerCar");
    auto* car = root->AddComponent<game::PlayerCarActor>();
    car->MakeCurrent();
    MoveTo(*car, distance);
    return *car;
  }
};

TEST_F(TogglersTest, SceneryRunsNearACarAndSwitchesOffForGoodOnceEveryCarHasPassed) {
  // The object is inactive while its distances and lists are filled in, so the controller starts
  // with complete settings.
  GameObject* scenery = GameObject::Create("Scenery", nullptr, false);
  scenery->transform().SetPosition({0.0f, 0.0f, 500.0f});
  auto* controller = scenery->AddComponent<game::ObjectOnTrackActiveStateController>();
  controller->minDistanceBeforeCarsToBeActive = 100.0f;
  controller->minDistanceBehindCarsToBeActive = 20.0f;
  controller->activeStateCheckTimeInterval = 0.1f;
  controller->disablePermanentlyIfBehindCars = true;
  auto* marker = scenery->AddComponent<Marker>();
  GameObject* child = GameObject::Create("Lights");
  controller->componentsToToggle.emplace_back(marker);
  controller->objectsToToggle.emplace_back(child);
  scenery->SetActive(true);

  game::CarActor& first = Car(300.0f);
  game::CarActor& second = Car(200.0f);
  struct Case {
    float first, second;
    bool active;
  };
  // 100 m before it to 20 m past it; either car is enough.
  const Case cases[] = {{300.0f, 200.0f, false}, {401.0f, 200.0f, true}, {519.0f, 200.0f, true},
                        {521.0f, 200.0f, false}, {521.0f, 450.0f, true}};
  // With scenery at 500 m the active window for a car is 400 to 520 m. In the case {521, 200} the
  // scenery is off but not for good, because the second car has yet to arrive, and the next case
  // turns it on again.
  for (const Case& c : cases) {
    MoveTo(first, c.first);
    MoveTo(second, c.second);
    // Seven frames are 0.117 s, just over the 0.1 s interval, so at least one check falls between
    // move and reading.
    Frames(7, 1.0f / 60.0f);
    EXPECT_EQ(controller->IsActive(), c.active) << c.first << " " << c.second;
    EXPECT_EQ(marker->enabled(), c.active);
    EXPECT_EQ(child->activeSelf(), c.active);
  }
  EXPECT_NEAR(controller->DistanceFromRaceTrackStart(), 500.0f, 1e-3f);
  // The controller switched its listed parts but must leave its own object active while a car can
  // still come.
  EXPECT_TRUE(scenery->activeSelf());
  // Both past it by more than 20 m: gone for good, even when a car comes back near it.
  MoveTo(second, 530.0f);
  Frames(7, 1.0f / 60.0f);
  EXPECT_FALSE(scenery->activeSelf());
}

// With no cars in the list, "every car has passed" would hold trivially. Ten frames give time for
// about three checks, and none of them may switch the scenery off for good.
TEST_F(TogglersTest, SceneryWaitsForTheRaceCarsBeforeSwitchingItselfOff) {
  GameObject* scenery = GameObject::Create("Scenery");
  scenery->transform().SetPosition({0.0f, 0.0f, 500.0f});
  auto* controller = scenery->AddComponent<game::ObjectOnTrackActiveStateController>();
  controller->activeStateCheckTimeInterval = 0.05f;
  controller->disablePermanentlyIfBehindCars = true;
  Frames(10);
  EXPECT_TRUE(scenery->activeSelf());
}

// The distances are signed and relative to the player, so behind is negative. With the player at
// 300 m the window runs from 290 to 350 m.
TEST_F(TogglersTest, ComponentsRunOnlyInAWindowAroundThePlayer) {
  Player(300.0f);
  game::CarActor& car = Car(300.0f);
  // The toggler sits on the car's own object because it asks that object for its distance.
  auto* toggler = car.gameObject().AddComponent<game::ComponentsTogglerByDistanceFromPlayerCar>();
  auto* marker = car.gameObject().AddComponent<Marker>();
  toggler->components.emplace_back(marker);
  toggler->distanceAheadOfPlayerToBeActive = 50.0f;
  toggler->distanceBehindPlayerToBeActive = -10.0f;
  toggler->checkInterval = 0.1f;
  struct Case {
    float carDistance;
    bool active;
  };
  const Case cases[] = {{349.0f, true}, {351.0f, false}, {300.0f, true}, {291.0f, true}, {289.0f, false}};
  for (const Case& c : cases) {
    MoveTo(car, c.carDistance);
    Frames(7);
    EXPECT_EQ(toggler->IsComponentsActive(), c.active) << c.carDistance;
    EXPECT_EQ(marker->enabled(), c.active) << c.carDistance;
  }

  // With nothing on its object that knows its distance it reports it and stays idle.
  GameObject* bare = GameObject::Create("Bare", nullptr, false);
  bare->AddComponent<game::ComponentsTogglerByDistanceFromPlayerCar>();
  // Activation starts the search for a distance provider, so the error is logged without a frame
  // being run.
  bare->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find 'IDistanceFromStartProvider'"));
}

TEST_F(TogglersTest, LapsOneAndTwoChangeTheTrackAndOtherLapsDoNothing) {
  GameObject* on = GameObject::Create("On", nullptr, false);
  GameObject* off = GameObject::Create("Off");
  GameObject* finish = GameObject::Create("Finish", nullptr, false);
  auto* toggler = GameObject::Create("Toggler")->AddComponent<game::ObstaclesToggler>();
  toggler->objectsON.emplace_back(on);
  toggler->objectsOFF.emplace_back(off);
  toggler->finishFX = finish;
  auto& laps = game::EventManager::Instance().LapCompletedByPlayer;
  // Laps 0 and 3 come first, while a wrong reaction to them would still show as a change.
  laps.Invoke(0);
  laps.Invoke(3);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_FALSE(finish->activeSelf());
  laps.Invoke(1);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FALSE(finish->activeSelf());
  laps.Invoke(2);
  EXPECT_TRUE(finish->activeSelf());
  // Off the event while disabled.
  toggler->SetEnabled(false);
  // Switched back on by hand so that a handler still listening would visibly turn it off again.
  off->SetActive(true);
  laps.Invoke(1);
  EXPECT_TRUE(off->activeSelf());
}

// Entries must pass two tests: the tag, and belonging to the player car. The crate fails the first
// and the stranger only the second.
TEST_F(TogglersTest, ATriggerTogglesForTheTagAndOnlyForThePlayerWhenAsked) {
  GameObject* shown = GameObject::Create("Shown", nullptr, false);
  GameObject* hidden = GameObject::Create("Hidden");
  auto* trigger = GameObject::Create("Trigger")->AddComponent<game::ToggleObjectsByOnTriggerEnterEvent>();
  trigger->objectsToEnable.emplace_back(shown);
  trigger->objectsToDisable.emplace_back(hidden);
  trigger->otherColliderTagNameFilter = "Player";
  trigger->enableOnlyIfActivatedByPlayer = true;

  auto colliderOn = [](GameObject& object) -> engine::Collider& { return *object.AddComponent<engine::BoxCollider>(); };
  GameObject* untagged = GameObject::Create("Crate");
  GameObject* taggedStranger = GameObject::Create("Stranger");
  taggedStranger->SetTag("Player");
  game::PlayerCarActor& player = Player(10.0f);
  player.gameObject().SetTag("Player");
  // The collider sits on a child without a car component, so the player has to be found through
  // its parent.
  GameObject* playerPart = GameObject::Create("Body", &player.transform());
  playerPart->SetTag("Player");

  trigger->OnTriggerEnter(colliderOn(*untagged));
  trigger->OnTriggerEnter(colliderOn(*taggedStranger));
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(hidden->activeSelf());
  trigger->OnTriggerEnter(colliderOn(*playerPart));
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf());
}

}  // namespace
