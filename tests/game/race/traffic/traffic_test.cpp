/*
 * Tests traffic routes, the followers that move vehicles along them and the hits that knock
 * vehicles loose. Routes are mostly straight lines with points at round distances, so a distance
 * along the route can be read directly as a coordinate. Followers are configured while their
 * object is inactive, then activated and advanced one physics step at a time. The hit tests add
 * real bodies and triggers, and the last one builds the same arrangement from template data. Race
 * events go through the shared EventManager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/template.h"
#include "engine/resources/template_fields.h"
#include "game/data/events/event_manager.h"
#include "game/race/traffic/traffic_car_hit_detection.h"
#include "game/race/traffic/traffic_route.h"
#include "game/race/traffic/traffic_route_follower.h"
#include "tests/framework/framework_test.h"

namespace {

using engine::Vector3;
using game::TrafficRoute;
using game::TrafficRouteFollower;
using game::TrafficRoutePoint;

TrafficRoutePoint At(Vector3 position) {
  TrafficRoutePoint point;
  point.SetControlRoadSlicePoint({position, Vector3::up, 0.0f});
  return point;
}

class TrafficTest : public test::FrameworkTest {
 protected:
  // Straight along +z, `segments` steps of 10 m.
  TrafficRoute& Route(bool looped, int segments = 3) {
    std::vector<TrafficRoutePoint> points;
    // The bound is inclusive because n segments need n + 1 points: the default 3 gives z = 0, 10,
    // 20 and 30, a length of 30 m.
    for (int i = 0; i <= segments; ++i) points.push_back(At({0.0f, 0.0f, 10.0f * static_cast<float>(i)}));
    return RouteOf(std::move(points), looped);
  }
  TrafficRoute& RouteOf(std::vector<TrafficRoutePoint> points, bool looped) {
    auto* route = engine::GameObject::Create("Route")->AddComponent<TrafficRoute>();
    route->SetPoints(std::move(points), looped);
    return *route;
  }
  // All settings, including the wrap mode, are applied before SetActive, so the follower starts
  // with them in place. With useRigidbody off it needs no body, and its pose can be read from the
  // transform.
  TrafficRouteFollower& Follower(TrafficRoute& route, TrafficRouteFollower::EWrapMode mode, float distance, float speed,
                                 TrafficRouteFollower::EDirection direction = TrafficRouteFollower::EDirection::Forward) {
    engine::GameObject* car = engine::GameObject::Create("Traffic", nullptr, false);
    auto* follower = car->AddComponent<TrafficRouteFollower>();
    follower->targetTrafficRoute = &route;
    follower->useRigidbody = false;
    follower->SetCurrentDistance(distance);
    follower->SetFollowSpeed(speed);
    follower->SetDirection(direction);
    SetWrapMode(*follower, mode);
    // The counter is shared by all followers of a test, so the expected number is their sum.
    follower->RouteEnded.Subscribe([this] { ++routeEnds; });
    car->SetActive(true);
    return *follower;
  }
  static void SetWrapMode(TrafficRouteFollower& follower, TrafficRouteFollower::EWrapMode mode) {
    // The wrap mode is template data, read before the follower is created.
    engine::FromJsonValue(engine::Json{{"m_WrapMode", static_cast<int>(mode)}}, follower);
  }
  // A frame of one fixed step, so a follower advances by speed times that step per call.
  void Step() { Frame(engine::Time::fixedDeltaTime()); }

  int routeEnds = 0;
};

// An inner point belongs to the segment that starts there, so 20 m gives index 2. Past the end an
// open route gives its last point, index 3. A looped route shifts the distance by its 30 m length:
// 32 becomes 2 and -5 becomes 25.
TEST_F(TrafficTest, EvaluationFindsTheSegmentAndWrapsALoopedRouteOnce) {
  TrafficRoute& open = Route(false);
  TrafficRoute& looped = Route(true);
  ASSERT_FLOAT_EQ(open.TrafficRouteFullLength(), 30.0f);
  struct Case {
    TrafficRoute* route;
    float distance;
    float z;
    int index;
  };
  const Case cases[] = {
      {&open, 0.0f, 0.0f, 0},     {&open, 15.0f, 15.0f, 1},  {&open, 20.0f, 20.0f, 2},
      {&open, 35.0f, 30.0f, 3},   {&looped, 32.0f, 2.0f, 0}, {&looped, -5.0f, 25.0f, 2},
      {&looped, 65.0f, 30.0f, 3},  // wrapped once only: 35 is past the end
  };
  for (const Case& c : cases) {
    // Starts at a value that is not among the expected indices, so an output left unset would be
    // noticed.
    int index = -1;
    float t = 0.0f;
    const game::RoadSlicePoint point = c.route->EvaluateRoadSlicePointByDistance(c.distance, index, t);
    EXPECT_NEAR(point.position.z, c.z, 1e-4f) << c.distance;
    EXPECT_EQ(index, c.index) << c.distance;
  }
  // The route has four points, so 4 is the first index past them.
  EXPECT_EQ(open.GetTrafficRoutePointByIndex(4), nullptr);
  EXPECT_EQ(open.GetTrafficRoutePointByIndex(-1), nullptr);
}

// Neighbouring equal points would make segments of length 0, so they are dropped when the points
// are set. The first route keeps two of its four points and works; the second is left with one and
// cannot be driven.
TEST_F(TrafficTest, ARouteWithoutTwoDistinctPointsIsRefusedAndMovesNothing) {
  TrafficRoute& repeated = RouteOf({At({0, 0, 0}), At({0, 0, 0}), At({0, 0, 10}), At({0, 0, 10})}, false);
  EXPECT_EQ(repeated.TrafficRoutePointsCount(), 2);
  EXPECT_FLOAT_EQ(repeated.TrafficRouteFullLength(), 10.0f);
  EXPECT_TRUE(log.Contains("2 repeated point(s) dropped"));
  int index = -1;
  float t = -1.0f;
  // Halfway along the 10 m that remain, which shows that the dropped points left no gap in the
  // distances.
  EXPECT_NEAR(repeated.EvaluateRoadSlicePointByDistance(5.0f, index, t).position.z, 5.0f, 1e-5f);

  TrafficRoute& single = RouteOf({At({1, 0, 0}), At({1, 0, 0})}, true);
  EXPECT_FALSE(single.IsDrivable());
  EXPECT_TRUE(log.Contains("has fewer than two points"));
  TrafficRouteFollower& follower = Follower(single, TrafficRouteFollower::EWrapMode::Loop, 0.0f, 5.0f);
  // Placed off the route's point at x = 1, so a follower that took its pose from the route would
  // be seen to move.
  follower.transform().SetPosition({7.0f, 0.0f, 0.0f});
  Step();
  // The follower switches itself off instead of trying again in later steps.
  EXPECT_FALSE(follower.enabled());
  EXPECT_EQ(follower.transform().position().x, 7.0f);
}

// Speeds are written as metres per step divided by the step, so a single Step moves a follower by
// a known length and its overshoot at the end is exact.
TEST_F(TrafficTest, EndModes) {
  using EWrapMode = TrafficRouteFollower::EWrapMode;
  using EDirection = TrafficRouteFollower::EDirection;
  TrafficRoute& route = Route(false);
  const float step = engine::Time::fixedDeltaTime();

  // Loop passing the end by 0.3 m lands on exactly 0; that step's pose was taken past the end.
  TrafficRouteFollower& loop = Follower(route, EWrapMode::Loop, 30.0f - (0.5f - 0.3f), 0.5f / step);
  // PingPong reaching the end clamps there and turns round.
  TrafficRouteFollower& pingPong = Follower(route, EWrapMode::PingPong, 29.9f, 1.0f / step);
  // Default, backward from 0: stops in its first step. (Last: a follower leaving its layer makes
  // the one behind it miss that pass.)
  TrafficRouteFollower& backward = Follower(route, EWrapMode::Default, 0.0f, 1.0f, EDirection::Backward);
  Step();
  EXPECT_FALSE(backward.enabled());
  // From 29.8 m a step of 0.5 m reaches 30.3 m. The 0.3 m of overshoot is dropped, so the distance
  // is 0 and not 0.3.
  EXPECT_FLOAT_EQ(loop.CurrentDistance(), 0.0f);
  EXPECT_NEAR(loop.transform().position().z, 30.0f, 1e-4f);
  // 29.9 + 1 = 30.9 m is cut back to 30, and the overshoot is not spent on the way back.
  EXPECT_FLOAT_EQ(pingPong.CurrentDistance(), 30.0f);
  EXPECT_EQ(pingPong.Direction(), EDirection::Backward);
  // One end for each of the three followers: looping and turning round report it just as stopping
  // does.
  EXPECT_EQ(routeEnds, 3);
  // Facing backward now, and moving back down the route.
  Step();
  // A full step back from 30 m, since the turn itself used up no distance.
  EXPECT_NEAR(pingPong.CurrentDistance(), 29.0f, 1e-4f);
  EXPECT_LT(pingPong.transform().forward().z, -0.99f);
  EXPECT_TRUE(loop.enabled());

  // Default forward stops at the far end.
  TrafficRouteFollower& forward = Follower(route, EWrapMode::Default, 29.5f, 1.0f / step);
  // 29.5 + 1 = 30.5 m lies past the end.
  Step();
  EXPECT_FALSE(forward.enabled());

  // The setters raise negative values to 0. The follower is already disabled here, so nothing but
  // the setters changes the values.
  forward.SetCurrentDistance(-3.0f);
  forward.SetFollowSpeed(-2.0f);
  EXPECT_EQ(forward.CurrentDistance(), 0.0f);
  EXPECT_EQ(forward.FollowSpeed(), 0.0f);
}

// The offset is right, up and forward relative to the direction of travel, not along the world
// axes. On a route along +x, (2, 1, 0.5) at 5 m gives x = 5 + 0.5, y = 1 and z = -2.
TEST_F(TrafficTest, TheOffsetIsTakenInTheRoutesFrame) {
  TrafficRoute& route = RouteOf({At({0, 0, 0}), At({10, 0, 0}), At({20, 0, 0})}, false);
  TrafficRouteFollower& follower = Follower(route, TrafficRouteFollower::EWrapMode::Default, 5.0f, 0.0f);
  follower.offset = {2.0f, 1.0f, 0.5f};
  // The pose is computed without running a step, so the result depends on distance and offset
  // alone.
  const auto [position, rotation] = follower.CalculatePositionRotation();
  // Driving along +x, its right is -z.
  EXPECT_NEAR(position.x, 5.5f, 1e-4f);
  EXPECT_NEAR(position.y, 1.0f, 1e-4f);
  EXPECT_NEAR(position.z, -2.0f, 1e-4f);
  EXPECT_NEAR((rotation * Vector3::forward).x, 1.0f, 1e-4f);
}

// A waiting follower disables itself until RaceStarted enables it again, so it must keep its
// subscription while disabled and give it up when destroyed.
TEST_F(TrafficTest, AFollowerWaitingForTheRaceStartsWithIt) {
  TrafficRoute& route = Route(false);
  engine::GameObject* car = engine::GameObject::Create("Traffic", nullptr, false);
  auto* follower = car->AddComponent<TrafficRouteFollower>();
  follower->targetTrafficRoute = &route;
  follower->useRigidbody = false;
  follower->m_runOnLevelStart = true;
  follower->SetFollowSpeed(10.0f);
  car->SetActive(true);
  Step();
  EXPECT_FALSE(follower->enabled());
  EXPECT_EQ(follower->CurrentDistance(), 0.0f);
  game::EventManager::Instance().RaceStarted.Invoke();
  Step();
  EXPECT_GT(follower->CurrentDistance(), 0.0f);
  engine::Destroy(car);
  // Lets the destruction take effect before the events are sent.
  Step();
  // Gone from the event with its object.
  game::EventManager::Instance().RaceStarted.Invoke();
  // There is nothing to compare here: the test passes if neither event calls into the destroyed
  // follower.
  game::EventManager::Instance().LevelCleared.Invoke();
}

// Builds vehicles with a kinematic body that the follower keeps in place and a separate trigger
// child that reports hits. A knocked vehicle is recognised by its body turning dynamic and its
// follower being disabled.
class TrafficHitTest : public TrafficTest {
 protected:
  struct Vehicle {
    engine::Rigidbody* body;
    TrafficRouteFollower* follower;
  };
  // Needs a route that runs along +z from the origin: z is then the distance, and x and y are the
  // offset. The follower's pose equals the given position, so the vehicle does not jump in its
  // first step.
  Vehicle MakeVehicle(TrafficRoute& route, Vector3 position) {
    engine::GameObject* car = engine::GameObject::Create("Traffic", nullptr, false);
    car->SetLayer(engine::LayerMask::NameToLayer("Traffic"));
    car->transform().SetPosition(position);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    car->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 1.0f, 4.0f});
    auto* follower = car->AddComponent<TrafficRouteFollower>();
    follower->targetTrafficRoute = &route;
    follower->SetFollowSpeed(0.0f);
    follower->offset = {position.x, position.y, 0.0f};
    follower->SetCurrentDistance(position.z);
    engine::GameObject* trigger = engine::GameObject::Create("Trigger", &car->transform(), true);
    trigger->SetLayer(engine::LayerMask::NameToLayer("TrafficTrigger"));
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // The trigger sticks out 0.25 m beyond the body on every side, so an approaching car enters it
    // before the bodies touch.
    box->SetSize({2.5f, 1.5f, 4.5f});
    auto* hit = trigger->AddComponent<game::TrafficCarHitDetection>();
    // The detector sits on the child and is given the follower it has to stop.
    hit->trafficRouteFollower = follower;
    hit->additionalLocalForceVector = {0.0f, 3.0f, 0.0f};
    car->SetActive(true);
    return {body, follower};
  }
  engine::GameObject& Solid(const char* layer, Vector3 position, Vector3 size, bool dynamic) {
    engine::GameObject* object = engine::GameObject::Create(layer);
    object->SetLayer(engine::LayerMask::NameToLayer(layer));
    object->transform().SetPosition(position);
    // Gravity is off so that a moving car keeps its height and speed until it hits. Objects
    // without a body stay fixed.
    if (dynamic) object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    object->AddComponent<engine::BoxCollider>()->SetSize(size);
    return *object;
  }
};

// First the vehicle is surrounded by things that touch its trigger and must be ignored, then a car
// arrives. Without the first part a detector that reacted to everything would pass.
TEST_F(TrafficHitTest, ACarKnocksAVehicleLooseButTheRoadWallsAndTrafficDoNot) {
  TrafficRoute& route = Route(false, 10);
  const Vehicle vehicle = MakeVehicle(route, {0.0f, 0.5f, 20.0f});
  // Touching it from the start: the road under it, a wall trigger beside it, a vehicle ahead.
  Solid("Road", {0.0f, -0.4f, 50.0f}, {20.0f, 1.0f, 100.0f}, false);
  // The wall spans x from 0.7 to 1.7 m and the vehicle's trigger reaches 1.25 m, so they overlap.
  engine::GameObject& wall = Solid("ObstacleTrigger", {1.2f, 0.5f, 20.0f}, {1.0f, 3.0f, 10.0f}, false);
  wall.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  // The two vehicles' bodies are 0.3 m apart, from 22 to 22.3 m, but their triggers overlap
  // between 22.05 and 22.25 m.
  const Vehicle other = MakeVehicle(route, {0.0f, 0.5f, 24.3f});
  Frames(5, engine::Time::fixedDeltaTime());
  EXPECT_TRUE(vehicle.body->isKinematic());
  EXPECT_TRUE(vehicle.follower->enabled());
  EXPECT_TRUE(other.body->isKinematic());

  // A car comes up from behind.
  engine::GameObject& car = Solid("Car", {0.0f, 0.5f, 15.0f}, {2.0f, 1.0f, 4.0f}, true);
  // The car's front is at 17 m and the trigger's rear at 17.75 m. At 0.4 m a step it enters within
  // about two steps.
  car.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 20.0f});
  // Stops at the step of the hit, so the velocities are read before later contacts can change
  // them. The limit keeps a missed hit from looping forever.
  for (int i = 0; i < 20 && vehicle.body->isKinematic(); ++i) Step();
  ASSERT_FALSE(vehicle.body->isKinematic());
  EXPECT_FALSE(vehicle.follower->enabled());
  // Pushed away from the car (forward) and lifted by its extra local impulse.
  EXPECT_GT(vehicle.body->velocity().z, 0.0f);
  EXPECT_GT(vehicle.body->velocity().y, 0.0f);
  // The vehicle ahead stays on its route: the hit belongs to the vehicle that the car touched.
  EXPECT_TRUE(other.body->isKinematic());
}

}  // namespace

namespace {

// A vehicle as the track baker writes it: the body builder before the follower, on a route of the
// same level template.
constexpr const char* kBakedVehicle = R"({"template": {"name": "Traffic", "children": [
  {"name": "Route", "components": [{"type": "TrafficRoute", "id": "route", "fields": {"m_IsLooped": false,
    "m_TrafficRoutePoints": [
      {"m_roadSlicePoint": {"position": {"x": 0, "y": 0, "z": 0}, "normal": {"x": 0, "y": 1, "z": 0}}},
      {"m_roadSlicePoint": {"position": {"x": 0, "y": 0, "z": 50}, "normal": {"x": 0, "y": 1, "z": 0}}},
      {"m_roadSlicePoint": {"position": {"x": 0, "y": 0, "z": 100}, "normal": {"x": 0, "y": 1, "z": 0}}}]}}]},
  {"name": "Van", "position": {"x": 0, "y": 0, "z": 20}, "components": [
    {"type": "TrafficVehicleBody", "fields": {"size": {"x": 2, "y": 2, "z": 5}, "mass": 2000}},
    {"type": "TrafficRouteFollower", "fields": {"targetTrafficRoute": "route", "m_CurrentDistance": 20,
      "m_FollowSpeed": 10, "m_WrapMode": 1, "useRigidbody": true, "m_runOnLevelStart": true}}]}]}})";

// Follows a vehicle from template text to the hit. The text lists just a body builder and a
// follower, so the Rigidbody, the layers and the hit trigger checked here have to come from the
// builder.
TEST_F(TrafficHitTest, ABakedVehicleBuildsItsBodyWaitsForTheStartAndIsKnockedLoose) {
  // The types have to be registered before the template text that names them is turned into
  // objects.
  game::RegisterTrafficComponents();
  const auto baked = engine::Template::Parse(kBakedVehicle, "Test/Traffic");
  ASSERT_NE(nullptr, baked);
  engine::GameObject* level = baked->Instantiate();
  engine::GameObject& van = level->transform().Find("Van")->gameObject();
  auto* body = van.GetComponent<engine::Rigidbody>();
  ASSERT_NE(nullptr, body);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(engine::LayerMask::NameToLayer("Traffic"), van.layer());
  // HitTrigger does not appear in the template text; it is made while the van is built.
  engine::Transform* trigger = van.transform().Find("HitTrigger");
  ASSERT_NE(nullptr, trigger);
  EXPECT_EQ(engine::LayerMask::NameToLayer("TrafficTrigger"), trigger->gameObject().layer());
  EXPECT_TRUE(trigger->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
  auto* follower = van.GetComponent<TrafficRouteFollower>();
  // The body builder comes before the follower in the component list, so the trigger's link has to
  // be made in a way that does not need the follower to exist first.
  EXPECT_EQ(follower, trigger->gameObject().GetComponent<game::TrafficCarHitDetection>()->trafficRouteFollower.get());

  Solid("Road", {0.0f, -0.5f, 50.0f}, {20.0f, 1.0f, 120.0f}, false);
  // 0.6 s at 10 m/s would carry the van 6 m, so a van that did not wait would clearly be seen.
  Frames(30, engine::Time::fixedDeltaTime());
  EXPECT_FLOAT_EQ(20.0f, van.transform().position().z) << "it waits for the race to start";
  game::EventManager::Instance().RaceStarted.Invoke();
  Frames(30, engine::Time::fixedDeltaTime());
  // 30 steps of 0.02 s at 10 m/s take the van from 20 to 26 m. The tolerance of 0.2 m is one step
  // of travel.
  EXPECT_NEAR(20.0f + 10.0f * 30.0f * engine::Time::fixedDeltaTime(), van.transform().position().z, 0.2f) << "10 m/s";

  engine::GameObject& car = Solid("Car", {0.0f, 1.0f, 15.0f}, {2.0f, 1.0f, 4.0f}, true);
  // The car closes at 30 - 10 = 20 m/s, or 0.4 m a step. From its front at 17 m to the van's rear
  // at 23.5 m that takes about 16 steps, within the 30 allowed.
  car.GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 30.0f});
  for (int i = 0; i < 30 && body->isKinematic(); ++i) Step();
  ASSERT_FALSE(body->isKinematic());
  EXPECT_FALSE(follower->enabled());
  // The hit gives it its push and lift speeds, whatever its mass.
  EXPECT_GT(body->velocity().z, 2.0f);
  EXPECT_GT(body->velocity().y, 1.0f);
}

}  // namespace
