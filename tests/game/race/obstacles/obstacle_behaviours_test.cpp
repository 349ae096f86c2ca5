// Obstacles: what each trigger kind does, the order of an activation and of a hit, the path
// movement's ends, the sway across the road, ground settling and the shrink of parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/data/events/event_manager.h"
#include "game/race/obstacles/movement_by_directed_path.h"
#include "game/race/obstacles/obstacle.h"
#include "game/race/obstacles/obstacle_lateral_movement_animator.h"
#include "game/race/obstacles/obstacle_movement_by_directed_path_behaviour.h"
#include "game/race/obstacles/obstacle_trigger.h"
#include "game/race/obstacles/obstacle_warning_object.h"
#include "game/race/obstacles/stickable_in_ground.h"
#include "game/race/obstacles/transforms_path_data.h"
#include "sdk/haptics/haptics.h"
#include "tests/game/race/obstacles/race_level_fixture.h"

namespace {

using engine::Vector3;
using game::Obstacle;
using game::ObstacleTrigger;
using Kind = game::ObstacleTrigger::EObstacleTriggerEventType;

// The recording components are created by type through AddComponent, so they reach the running
// fixture's list through this pointer. It must be set before any of them is called.
std::vector<std::string>* g_Calls = nullptr;

// Overrides the internal hooks, so an entry appears only when the base class really passes an
// activation on; a repeat that it filters out leaves no trace.
class RecordingActivation final : public game::ObstacleActivationBehaviourBase {
 protected:
  void ActivateInternal() override { g_Calls->push_back("behaviour activated"); }
  void DeactivateInternal() override { g_Calls->push_back("behaviour deactivated"); }
};

class RecordingInteraction final : public game::ObstacleInteractionBehaviourBase {
 public:
  void OnInteraction() override { g_Calls->push_back("interaction behaviour"); }
};

// Sits on the same object as the car's collider, which is all a trigger is given. It counts how
// often it is told of a trigger, and its player flag decides whether a hit may pulse.
class FakeCarTrigger final : public engine::Component, public game::IObstacleTriggerEventReceiver {
 public:
  bool player = true;
  int told = 0;
  bool IsPlayer() const override { return player; }
  void OnObstacleTriggerTriggered(ObstacleTrigger&) override { ++told; }
};

class ObstacleTest : public test::RaceLevelTest {
 protected:
  ObstacleTest() {
    g_Calls = &calls;
    // The recording backend writes into the fixture's pulses list, so it must be removed before
    // that list is destroyed.
    sdk::Haptics::SetBackend(std::make_unique<sdk::RecordingHapticsBackend>(pulses));
    // Adds the global event to the same list as the behaviours, so one comparison checks the order
    // of all the steps of a hit.
    interactions = game::EventManager::Instance().ObstacleInteractionTriggered.Subscribe(
        [this](Obstacle*) { calls.push_back("event"); });
    // Created inactive so that a test can still set fields such as the initial state or the
    // replacement; SetActive(true) then starts the obstacle with them.
    root = engine::GameObject::Create("Obstacle", nullptr, false);
    obstacle = root->AddComponent<Obstacle>();
    body = engine::GameObject::Create("Body", &root->transform());
    obstacle->obstacleObject = body;
    engine::GameObject* sign = engine::GameObject::Create("Warning", &root->transform());
    warning = sign->AddComponent<game::ObstacleWarningObject>();
    obstacle->warningObject = warning;
    obstacle->activationBehaviour = root->AddComponent<RecordingActivation>();
    obstacle->interactionBehaviour = root->AddComponent<RecordingInteraction>();
    car = engine::GameObject::Create("Car");
    carCollider = car->AddComponent<engine::BoxCollider>();
    carTrigger = car->AddComponent<FakeCarTrigger>();
  }
  ~ObstacleTest() override {
    // The handler captures this fixture and would outlive it if it stayed subscribed, so the token
    // kept at subscription is given back here.
    game::EventManager::Instance().ObstacleInteractionTriggered.Unsubscribe(interactions);
    sdk::Haptics::SetBackend(nullptr);
    g_Calls = nullptr;
  }
  // Each trigger gets an object of its own, not a child of the obstacle, so hiding one affects
  // neither the obstacle nor the other triggers.
  ObstacleTrigger* AddTrigger(Kind kind, bool oneTime = false) {
    engine::GameObject* object = engine::GameObject::Create("Trigger");
    auto* trigger = object->AddComponent<ObstacleTrigger>();
    trigger->obstacle = obstacle;
    trigger->triggerEventType = kind;
    trigger->oneTime = oneTime;
    return trigger;
  }
  // Calls the callback directly with the car's collider, so no physics step or overlap is needed
  // and the effects can be checked at once.
  void Enter(ObstacleTrigger* trigger) { trigger->OnTriggerEnter(*carCollider); }

  std::vector<std::string> calls;
  std::vector<sdk::HapticType> pulses;
  framework::GameEvent<Obstacle*>::Handler interactions;
  engine::GameObject* root = nullptr;
  engine::GameObject* body = nullptr;
  Obstacle* obstacle = nullptr;
  game::ObstacleWarningObject* warning = nullptr;
  engine::GameObject* car = nullptr;
  engine::BoxCollider* carCollider = nullptr;
  FakeCarTrigger* carTrigger = nullptr;
};

TEST_F(ObstacleTest, EachTriggerKindDoesItsPartAndHidesAsItShould) {
  root->SetActive(true);
  EXPECT_FALSE(warning->IsActive());  // hidden when created
  ObstacleTrigger* warn = AddTrigger(Kind::Warning);
  ObstacleTrigger* activate = AddTrigger(Kind::Activation);
  ObstacleTrigger* hit = AddTrigger(Kind::Interaction);
  Enter(warn);
  EXPECT_TRUE(warning->IsActive());
  EXPECT_FALSE(warn->gameObject().activeSelf());
  // Activation also takes down the warning that the first trigger put up.
  Enter(activate);
  EXPECT_TRUE(obstacle->IsActivated());
  EXPECT_FALSE(warning->IsActive());
  EXPECT_FALSE(activate->gameObject().activeSelf());
  Enter(hit);
  EXPECT_TRUE(obstacle->IsInteracted());
  EXPECT_FALSE(hit->gameObject().activeSelf());  // the obstacle is one-time
  // The car is told once for each of the three triggers, whatever their kind.
  EXPECT_EQ(carTrigger->told, 3);
}

TEST_F(ObstacleTest, AWarningAfterActivationShowsNothingButItsTriggerHidesAllTheSame) {
  root->SetActive(true);
  obstacle->Activate(false);
  ObstacleTrigger* warn = AddTrigger(Kind::Warning);
  Enter(warn);
  EXPECT_FALSE(warning->IsActive());
  EXPECT_FALSE(warn->gameObject().activeSelf());
}

TEST_F(ObstacleTest, OneTimeFlagHidesATriggerWithNoObstacleOrOfARepeatableOne) {
  root->SetActive(true);
  // An obstacle that can be hit again must keep its interaction trigger, so only the trigger's own
  // one-time flag could hide it now.
  obstacle->oneTimeInteraction = false;
  ObstacleTrigger* repeatable = AddTrigger(Kind::Interaction);
  Enter(repeatable);
  EXPECT_TRUE(repeatable->gameObject().activeSelf());
  ObstacleTrigger* wall = AddTrigger(Kind::Interaction, true);
  // With no obstacle attached there is nothing to interact with, yet the trigger still hides by
  // its own flag and still tells the car.
  wall->obstacle = nullptr;
  Enter(wall);
  EXPECT_FALSE(wall->gameObject().activeSelf());
  EXPECT_EQ(carTrigger->told, 2);
}

TEST_F(ObstacleTest, HitActivatesOnceThenRunsItsStepsInOrderAndPulsesOnlyForThePlayer) {
  // Both pulses are switched on to show that an activation caused by a hit stays silent: only the
  // interaction's heavy pulse is expected.
  obstacle->useTaptickOnActivation = true;
  obstacle->useTaptickOnInteraction = true;
  obstacle->interactionHaptic = sdk::HapticType::HeavyImpact;
  obstacle->oneTimeInteraction = false;
  obstacle->disableOnInteraction = true;
  root->SetActive(true);
  ObstacleTrigger* hit = AddTrigger(Kind::Interaction);
  // The obstacle was never activated, so the hit does that first, then runs the interaction
  // behaviour, and raises the event last.
  Enter(hit);
  EXPECT_EQ(calls, (std::vector<std::string>{"behaviour activated", "interaction behaviour", "event"}));
  EXPECT_FALSE(body->activeSelf());
  EXPECT_EQ(pulses, std::vector<sdk::HapticType>{sdk::HapticType::HeavyImpact});  // no pulse for the activation
  carTrigger->player = false;
  // The second hit finds the obstacle activated, so only the interaction steps repeat. It comes
  // from a non-player, so the pulse count stays at one.
  Enter(hit);
  EXPECT_EQ(calls, (std::vector<std::string>{"behaviour activated", "interaction behaviour", "event",
                                             "interaction behaviour", "event"}));
  EXPECT_EQ(pulses.size(), 1u);
}

TEST_F(ObstacleTest, ReplacementSwapsInOnTheFirstHitAndTheDisableRuleTakesTheSecond) {
  engine::GameObject* wreck = engine::GameObject::Create("Wreck", &root->transform());
  obstacle->replaceObstacleObjectOnInteraction = wreck;
  obstacle->oneTimeInteraction = false;
  obstacle->disableOnInteraction = true;
  obstacle->disableDelay = 0.5f;
  // Moves the body away from its parent's origin, so the position check below proves that the
  // wreck takes the body's place and not the root's.
  body->transform().SetPosition({3, 0, 7});
  root->SetActive(true);
  // The replacement is created visible, so starting the obstacle has to hide it until a hit.
  EXPECT_FALSE(wreck->activeSelf());
  // With a replacement set, the first hit swaps the objects and leaves the disable rule unused,
  // although that rule is switched on.
  obstacle->Interact(false);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_TRUE(wreck->activeSelf());
  EXPECT_EQ(wreck->transform().position(), Vector3(3, 0, 7));
  obstacle->Interact(false);
  EXPECT_TRUE(root->activeSelf());
  // 20 frames make 0.4 s, still inside the 0.5 s delay; the 10 after them bring it to 0.6 s.
  Frames(20, 0.02f);
  EXPECT_TRUE(root->activeSelf());
  Frames(10, 0.02f);
  EXPECT_FALSE(root->activeSelf());  // the whole obstacle, after the delay
}

TEST_F(ObstacleTest, InitialStatesActivateOrHide) {
  obstacle->initialState = Obstacle::EInitialState::Disabled;
  root->SetActive(true);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(obstacle->IsActivated());
  // Activation brings back the body that the Disabled state had hidden.
  obstacle->Activate(true);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(pulses.empty());  // useTaptickOnActivation is off

  engine::GameObject* other = engine::GameObject::Create("Other", nullptr, false);
  auto* started = other->AddComponent<Obstacle>();
  started->initialState = Obstacle::EInitialState::Activated;
  // Becoming active is enough here: no trigger and no call to Activate is needed.
  other->SetActive(true);
  EXPECT_TRUE(started->IsActivated());
}

// --- path movement ---

std::vector<game::DirectedPoint> Points(std::initializer_list<Vector3> positions) {
  std::vector<game::DirectedPoint> out;
  // Rotations are all identity because these tests look only at positions.
  for (const Vector3& p : positions) out.push_back({p, engine::Quaternion::identity});
  return out;
}

// Distances add up from call to call. After 4 m, a move of 8 m makes 12 m: 10 along the first
// segment and 2 along the second, which is 0.6 of the 20 m path. A move past the end is cut off at
// the last point.
TEST(MovementByDirectedPath, WalksSegmentsAndStopsExactlyOnTheLastPoint) {
  game::MovementByDirectedPath mover;
  ASSERT_TRUE(mover.SetPoints(Points({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}})));
  EXPECT_FLOAT_EQ(mover.PathLength(), 20.0f);
  EXPECT_EQ(mover.Move(4.0f).position, Vector3(0, 0, 4));
  EXPECT_EQ(mover.Move(8.0f).position, Vector3(2, 0, 10));
  EXPECT_FLOAT_EQ(mover.NormalizedDistanceTraveled(), 0.6f);
  EXPECT_EQ(mover.Move(100.0f).position, Vector3(10, 0, 10));
  EXPECT_TRUE(mover.PathIsCompleted());
  EXPECT_FLOAT_EQ(mover.NormalizedDistanceTraveled(), 1.0f);
}

TEST(MovementByDirectedPath, ShortPathsAndZeroLengthSegmentsAreSafe) {
  game::MovementByDirectedPath mover;
  // With no points the path is refused and counts as completed, so a caller waiting for the end
  // does not wait forever.
  EXPECT_FALSE(mover.SetPoints({}));
  EXPECT_TRUE(mover.PathIsCompleted());
  EXPECT_FALSE(mover.SetPoints(Points({{1, 2, 3}})));
  // The single point was refused as a path but is still kept, so a move returns it and not some
  // default position.
  EXPECT_EQ(mover.Move(1.0f).position, Vector3(1, 2, 3));
  // Two equal points have no length to travel and are refused like a single one.
  EXPECT_FALSE(mover.SetPoints(Points({{1, 2, 3}, {1, 2, 3}})));
  // Repeated points at either end add no length, so the path is 5 m long and 2.5 m is half of it.
  // Interpolating inside such a segment would mean dividing by zero.
  ASSERT_TRUE(mover.SetPoints(Points({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}})));
  const Vector3 p = mover.Move(2.5f).position;
  EXPECT_EQ(p, Vector3(0, 0, 2.5f));
  EXPECT_FLOAT_EQ(mover.NormalizedDistanceTraveled(), 0.5f);
}

class PathBehaviourTest : public test::RaceLevelTest {
 protected:
  // Builds a mover at the origin with one free-standing marker per point. The markers are not its
  // children, so they stay put while it moves.
  game::ObstacleMovementByDirectedPathBehaviour* Make(game::ObstacleMovementByDirectedPathBehaviour::EMovementType type,
                                                      std::initializer_list<Vector3> markers) {
    engine::GameObject* object = engine::GameObject::Create("Mover");
    auto* path = object->AddComponent<game::TransformsPathData>();
    for (const Vector3& p : markers) {
      engine::GameObject* marker = engine::GameObject::Create("Marker");
      marker->transform().SetPosition(p);
      path->pathTransforms.push_back(&marker->transform());
    }
    auto* behaviour = object->AddComponent<game::ObstacleMovementByDirectedPathBehaviour>();
    behaviour->movementType = type;
    behaviour->speed = 10.0f;
    behaviour->pathData = path;
    return behaviour;
  }
};

TEST_F(PathBehaviourTest, OnceStopsOnTheLastPointAndPingPongComesBackTheSameWay) {
  using Type = game::ObstacleMovementByDirectedPathBehaviour::EMovementType;
  auto* once = Make(Type::Once, {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
  auto* pingPong = Make(Type::PingPong, {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}});
  once->Activate();
  pingPong->Activate();
  Frames(60, 0.02f);  // 1.2 s at 10 m/s: 12 m of a 10 m path
  EXPECT_EQ(once->transform().position(), Vector3(5, 0, 5));
  // A finished mover also leaves the update list, so it costs nothing more per frame.
  EXPECT_FALSE(once->IsRegistered());
  // After 10 m out it has turned and come about 2 m back, to an x near 3. The bounds below are
  // loose, since the exact spot depends on how ticks fall around the turn.
  EXPECT_FALSE(pingPong->IsMovingForward());
  const Vector3 back = pingPong->transform().position();
  EXPECT_GT(back.x, 2.5f);  // on its way back along the last segment
  EXPECT_LT(back.x, 4.5f);
  EXPECT_NEAR(back.z, 5.0f, 1e-4f);
  // About 22 m in all: 10 out, 10 back and a little of the next run, so it is near the start of
  // the first segment.
  Frames(50, 0.02f);  // 1 s more: through the middle point and down the first segment
  EXPECT_NEAR(pingPong->transform().position().x, 0.0f, 1e-4f);
  EXPECT_LT(pingPong->transform().position().z, 3.0f);
  Frames(100, 0.02f);
  EXPECT_TRUE(pingPong->IsRegistered());  // never stops
  // Hiding the object must take it off the update list, as a ping-pong never ends by itself.
  pingPong->gameObject().SetActive(false);
  EXPECT_FALSE(pingPong->IsRegistered());
}

TEST_F(PathBehaviourTest, APathOfOnePointIsLoggedAndNothingMoves) {
  auto* single = Make(game::ObstacleMovementByDirectedPathBehaviour::EMovementType::PingPong, {{4, 0, 4}});
  single->Activate();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at least two distinct points"));
  EXPECT_FALSE(single->IsRegistered());
  Frames(5, 0.02f);
  // It stays at the origin and is not even moved to its one marker at (4, 0, 4).
  EXPECT_EQ(single->transform().position(), Vector3::zero);
}

// --- sway and settling on a level ---

class LevelObstacleTest : public test::RaceLevelTest {
 protected:
  LevelObstacleTest() {
    // 201 points 5 m apart give 200 gaps, a straight road of 1000 m that matches the collider
    // below. At 8 m wide, its edges lie at x -4 and 4.
    LoadLevel(test::StraightTrack(201, 5.0f, 8.0f));
    AddRoadCollider(8.0f, 1000.0f);
  }
  // Makes a swaying object 100 m along the road. It is activated only after its fields are set, so
  // it starts with the requested time.
  game::ObstacleLateralMovementAnimator* Sway(float animationTime) {
    engine::GameObject* object = engine::GameObject::Create("Swing", nullptr, false);
    auto* body = object->AddComponent<engine::Rigidbody>();
    // A kinematic body is not pulled by gravity or pushed by contacts, so the measured positions
    // come from the animator alone.
    body->SetIsKinematic(true);
    auto* sway = object->AddComponent<game::ObstacleLateralMovementAnimator>();
    sway->rigidbodyComponent = body;
    sway->distanceFromStart = 100.0f;
    sway->animationCurve = engine::AnimationCurve::LinearZeroToOne();
    sway->animationTime = animationTime;
    object->SetActive(true);
    return sway;
  }
};

TEST_F(LevelObstacleTest, SwayMovesBetweenTheRoadEdges) {
  auto* sway = Sway(1.0f);
  // Both start values lie far outside the road, so the first frame replaces them.
  float minX = 100.0f, maxX = -100.0f;
  // 120 frames make 2.4 s, long enough at an animation time of 1 s to touch both edges. Frames
  // only sample the swing, hence the 0.1 m tolerance.
  for (int i = 0; i < 120; ++i) {
    Frame(0.02f);
    minX = std::min(minX, sway->transform().position().x);
    maxX = std::max(maxX, sway->transform().position().x);
  }
  EXPECT_NEAR(minX, -4.0f, 0.1f);
  EXPECT_NEAR(maxX, 4.0f, 0.1f);
  EXPECT_NEAR(sway->transform().position().z, 100.0f, 1e-3f);
}

TEST_F(LevelObstacleTest, SwayWithNoAnimationTimeHoldsStill) {
  auto* sway = Sway(0.0f);
  Frames(20, 0.02f);
  const Vector3 p = sway->transform().position();
  // Dividing by a zero animation time would give a position that is not finite. Instead the object
  // stays at the left edge, where the curve starts, and the log names the field.
  EXPECT_TRUE(std::isfinite(p.x));
  EXPECT_NEAR(p.x, -4.0f, 1e-3f);
  EXPECT_TRUE(log.Contains("animationTime"));
}

TEST_F(LevelObstacleTest, SettlingFindsTheRoadOrLogsWhenThereIsNone) {
  engine::GameObject* crate = engine::GameObject::Create("Crate", nullptr, false);
  crate->transform().SetPosition({0, 5, 50});
  auto* body = crate->AddComponent<engine::Rigidbody>();
  auto* collider = crate->AddComponent<engine::BoxCollider>();
  auto* stick = crate->AddComponent<game::StickableInGround>();
  stick->objectRigidbody = body;
  stick->colliderToToggle = collider;
  // From here the crate is settling: it is registered for updates and its collider is off until it
  // has come down.
  crate->SetActive(true);
  EXPECT_TRUE(stick->IsRegistered());
  EXPECT_FALSE(collider->enabled());
  // Three seconds are ample for the 5 m drop, which takes about 1 s in free fall under ordinary
  // gravity.
  Frames(150, 0.02f);
  EXPECT_FALSE(stick->IsRegistered());
  // Once settled it is fixed in place as a kinematic body with its collider back on, resting at
  // road height 0.
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(collider->enabled());
  EXPECT_NEAR(crate->transform().position().y, 0.0f, 1e-3f);

  engine::GameObject* lost = engine::GameObject::Create("Lost", nullptr, false);
  // At x 50 it is far beyond the road's edge at 4, so there is no ground below. The error comes on
  // activation, before any frame runs, and the object does not stay registered.
  lost->transform().SetPosition({50, 5, 50});
  auto* away = lost->AddComponent<game::StickableInGround>();
  lost->SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find ground under StickableInGround!"));
  EXPECT_FALSE(away->IsRegistered());
}

}  // namespace
