// The follow cameras on a hand-made straight road with a stand-in car.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/resources/resource_store.h"
#include "game/flow/camera/follow_car_camera_behaviour.h"
#include "game/flow/camera/follow_transform_camera_behaviour.h"
#include "tests/game/flow/camera/camera_test.h"
#include "tests/game/race/track/hand_made_tracks.h"

namespace test {
namespace {

using engine::Vector3;

// Car state that a test sets by hand, with no driving behind it. The transform, the track distance
// and the lateral offset are stored separately, and nothing ties them together except
// PlaceOnStraight, so a test that moves the object directly must set the other values itself.
class FakeCar final : public game::ICameraFollowTarget {
 public:
  FakeCar() : object(engine::GameObject::Create("Car")) {}
  const engine::Transform& transform() const override { return object->transform(); }
  float DistanceFromStart() const override { return distance; }
  float LateralOffset() const override { return lateral; }
  // On the straight road the track distance is z and the lateral offset x.
  void PlaceOnStraight(Vector3 position) {
    object->transform().SetPosition(position);
    distance = position.z;
    lateral = position.x;
  }
  bool IsRespawning() const override { return respawning; }
  float SpeedInKmPerHour() const override { return speed; }
  const game::RoadSample& LastFrameRoadSample() const override { return sample; }

  engine::GameObject* object;
  float distance = 0.0f;
  float lateral = 0.0f;
  bool respawning = false;
  float speed = 0.0f;
  game::RoadSample sample;
};

game::CameraParameters::Data ChaseParameters() {
  game::CameraParameters::Data p;
  // The paired values below belong to the two ends of this range. A car at rest gets the first of
  // each pair, and one at 200 or faster gets the second.
  p.TargetSpeedRangeForCalculations = {0.0f, 200.0f};
  p.LookAtPointOnOffsetByCarSpeed = {5.0f, 15.0f};
  p.OffsetFromCarAtMinSpeed = {0.0f, 2.5f, -6.0f};
  p.OffsetFromCarAtMaxSpeed = {0.0f, 2.0f, -7.0f};
  p.CameraFovRangeByCarSpeed = {60.0f, 75.0f};
  p.CameraFovSmoothingTime = 0.3f;
  p.CameraFollowSmoothingTimeRangeBySpeed = {0.1f, 0.05f};
  p.LookAtPointMaxLateralOffsetByCar = 0.5f;
  p.PositionMaxLateralOffsetByCar = 0.8f;
  p.MaxYOffsetByCarAboveRoadOffset = 0.5f;
  p.RoadSampleForwardSmoothingTime = 0.1f;
  p.RoadSampleUpwardsSmoothingTime = 0.1f;
  p.RotationForwardSmoothingTime = 0.05f;
  p.RotationUpwardsSmoothingTime = 0.05f;
  return p;
}

class FollowCamera : public CameraTest {
 protected:
  FollowCamera() { car->PlaceOnStraight({0, 0, 50}); }

  std::shared_ptr<game::FollowCarCameraBehaviour> MakeFollow() {
    auto follow = std::make_shared<game::FollowCarCameraBehaviour>(car, parameters, map, framework::EUpdateLayer::Physics);
    // Set by hand because some tests enable the behaviour directly and never pass it to the
    // animator.
    follow->SetCamera(camera);
    return follow;
  }
  Vector3 LookAtPoint(const game::FollowCarCameraBehaviour& follow) const { return follow.gizmosDrawer().targetPoint; }

  // Has to stay declared before the map, which is built from it, because members are initialised
  // in order of declaration. The fixture's constructor body places the car only after all of them
  // exist.
  std::vector<game::RoadSlice> slices = StraightTrack(61, 5.0f);
  game::RoadSlicesMap map{slices, {}, false, false};
  game::CameraParameters::Data parameters = ChaseParameters();
  std::shared_ptr<FakeCar> car = std::make_shared<FakeCar>();
};

TEST_F(FollowCamera, SettlesBehindAndAboveTheCarLookingAhead) {
  auto follow = MakeFollow();
  animator->SetCameraBehaviour(follow);
  // 40 steps are 5 s, many times the longest smoothing time of 0.3 s, so the smoothed values have
  // settled.
  Steps(40);
  // The car stands at z = 50, so the offset of -6 puts the camera at 44, and the look-at distance
  // of 5 puts the point at 55.
  EXPECT_NEAR((camera->transform().position() - Vector3(0, 2.5f, 44)).Magnitude(), 0.0f, 0.01f);
  EXPECT_NEAR((LookAtPoint(*follow) - Vector3(0, 0, 55)).Magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView(), 60.0f, 0.01f);
  const Vector3 aim = (LookAtPoint(*follow) - camera->transform().position()).Normalized();
  EXPECT_NEAR(Vector3::Angle(camera->transform().forward(), aim), 0.0f, 0.1f);

  car->speed = 500.0f;  // beyond the range: s = 1
  Steps(40);
  // At the far end of the range the offset is -7 and the look-at distance 15, which gives 50 - 7 =
  // 43 and 50 + 15 = 65.
  EXPECT_NEAR((camera->transform().position() - Vector3(0, 2.0f, 43)).Magnitude(), 0.0f, 0.01f);
  EXPECT_NEAR(LookAtPoint(*follow).z, 65.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView(), 75.0f, 0.01f);
}

// Two equal followers run side by side, one asked twice per step and the other once. If the second
// request moved the smoothing on again, the first follower would run ahead of its twin, so the
// results are compared exactly.
TEST_F(FollowCamera, WorksOutItsPoseOncePerPhysicsStep) {
  auto asked = MakeFollow(), once = MakeFollow();
  asked->Enable(true);
  once->Enable(true);
  // Raised after both are enabled, so the smoothed values are still on their way during the five
  // steps. A settled camera would hide an extra advance.
  car->speed = 120.0f;
  for (int step = 0; step < 5; ++step) {
    Steps(1);
    const game::CameraData first = asked->CalculateCameraData(kStep);
    const game::CameraData second = asked->CalculateCameraData(kStep);
    const game::CameraData single = once->CalculateCameraData(kStep);
    EXPECT_EQ(first.position, second.position);
    EXPECT_EQ(first.fieldOfView, second.fieldOfView);
    EXPECT_EQ(second.position, single.position) << "step " << step;
    EXPECT_EQ(second.fieldOfView, single.fieldOfView);
  }
}

TEST_F(FollowCamera, HoldsTheLastCarStateWhileTheCarRespawns) {
  auto follow = MakeFollow();
  animator->SetCameraBehaviour(follow);
  car->speed = 100.0f;
  Steps(40);
  const game::CameraData settled = Pose();

  // While this flag is set the follower has to work from the state it last saw. Speed and place
  // both change underneath it, so reading either one live would show up as a different field of
  // view or position.
  car->respawning = true;
  car->speed = 0.0f;
  car->PlaceOnStraight({0, 0, 20});  // rolled back for the respawn
  Steps(40);
  ExpectPose(settled, *camera, 0.01f);

  car->respawning = false;
  Steps(40);
  // Following resumes from the new place at rest: 20 - 6 = 14.
  EXPECT_NEAR(camera->transform().position().z, 14.0f, 0.1f);
}

TEST_F(FollowCamera, LiftsTheLookAtPointByTheCarsHeightAboveTheRoad) {
  parameters.UseRaycastValidationForLookAtPoint = true;
  // The car is 1 above the road, but the lift is capped by MaxYOffsetByCarAboveRoadOffset at 0.5,
  // so the point comes out at a height of 0.5 and not 1.
  car->PlaceOnStraight({0, 1, 50});
  auto follow = MakeFollow();
  follow->Enable(true);

  // No road collider within reach: the unvalidated point, marked red.
  Steps(1);
  follow->CalculateCameraData(kStep);
  EXPECT_NEAR((LookAtPoint(*follow) - Vector3(0, 0.5f, 55)).Magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(follow->gizmosDrawer().color, engine::Color::red);

  // A road surface 0.2 m below the baked slice: the point drops onto it.
  engine::GameObject* road = engine::GameObject::Create("Road");
  // The validation looks for the road by its layer, so the box needs this one to be found.
  road->SetLayer(engine::LayerMask::NameToLayer("Road"));
  // The box is 2 high and centred at -1.2, which puts its top at -0.2. With the capped lift of 0.5
  // the point ends at 0.3.
  road->transform().SetPosition({0, -1.2f, 150});
  road->AddComponent<engine::BoxCollider>()->SetSize({20, 2, 300});
  // A new physics step is needed before asking again, since within one step the follower returns
  // the pose it has already worked out.
  Steps(1);
  follow->CalculateCameraData(kStep);
  EXPECT_NEAR((LookAtPoint(*follow) - Vector3(0, 0.3f, 55)).Magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(follow->gizmosDrawer().color, engine::Color::blue);
}

TEST_F(FollowCamera, WidensTheViewOnScreensTallerThan16x9) {
  struct Case {
    int width, height;
    float factor;
  };
  // The factor is the screen's height to width ratio divided by 16/9, but not less than 1. For
  // 1080x2340 it is 2.1667 / 1.7778 = 1.21875. The landscape screen would give about 0.32 and is
  // held at 1, so the view is not narrowed.
  for (const Case c : {Case{1080, 2340, 1.21875f}, Case{1080, 1920, 1.0f}, Case{1920, 1080, 1.0f}}) {
    auto texture = std::make_shared<engine::RenderTexture>();
    texture->width = c.width;
    texture->height = c.height;
    camera->SetTargetTexture(texture);
    auto follow = MakeFollow();
    follow->Enable(true);
    EXPECT_NEAR(follow->screenAspectRatioFactor(), c.factor, 1e-4f) << c.width << "x" << c.height;
  }
}

TEST_F(FollowCamera, SpendsTheZOffsetAlongTheTrackOnABend) {
  slices = CircleTrack(400.0f, 80);
  // The fixture's map was made from the straight slices, so the bend gets a map of its own, marked
  // as looped.
  game::RoadSlicesMap circle(slices, {}, true, false);
  parameters.CameraOffsetZUsingDistanceFromStart = true;
  const game::RoadSliceNative carSlice = circle.EvaluateByDistance(100.0f);
  // PlaceOnStraight would take z as the distance, which is wrong on a bend. Position, distance and
  // road sample are therefore set one by one, all from the slice at 100.
  car->object->transform().SetPosition(carSlice.centerPoint.position);
  car->distance = 100.0f;
  car->sample = {carSlice.centerPoint.position, Vector3::up, carSlice.forward};
  auto follow = std::make_shared<game::FollowCarCameraBehaviour>(car, parameters, circle, framework::EUpdateLayer::Physics);
  animator->SetCameraBehaviour(follow);
  Steps(40);
  // The 6 units are measured along the track, so the camera belongs above the centre line at 100 -
  // 6 = 94. Going straight back from the car would leave that line.
  const Vector3 behind = circle.EvaluateByDistance(94.0f).centerPoint.position + Vector3(0, 2.5f, 0);
  EXPECT_NEAR((camera->transform().position() - behind).Magnitude(), 0.0f, 0.01f);
}

// The shipped chase view frames the car in the lower middle of a 9:16 and of a 9:19 screen, at
// rest and at top speed, with the road ahead in view.
TEST_F(FollowCamera, ShippedChaseViewFramesTheCarOnPhoneScreens) {
  engine::ResourceStore store;  // the real asset roots
  const game::CameraParameters::Data& shipped = game::CameraParameters::InstanceData();
  struct Case {
    int width, height;
    float speed;
  };
  for (const Case c : {Case{1080, 1920, 0.0f}, Case{1080, 1920, 250.0f}, Case{1080, 2280, 0.0f}, Case{1080, 2280, 250.0f}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.speed);
    auto texture = std::make_shared<engine::RenderTexture>();
    texture->width = c.width;
    texture->height = c.height;
    camera->SetTargetTexture(texture);
    car->speed = c.speed;
    auto follow = std::make_shared<game::FollowCarCameraBehaviour>(car, shipped, map, framework::EUpdateLayer::Physics);
    animator->SetCameraBehaviour(follow);
    Steps(40);
    // Viewport coordinates run from 0 at the bottom left to 1 at the top right. The point is taken
    // 0.6 above the car's origin, so the body is framed and not the ground beneath it.
    const Vector3 carOnScreen = camera->WorldToViewportPoint(car->transform().position() + Vector3(0, 0.6f, 0));
    EXPECT_NEAR(carOnScreen.x, 0.5f, 0.01f);
    EXPECT_GT(carOnScreen.y, 0.15f);
    EXPECT_LT(carOnScreen.y, 0.45f);
    // A point on the road 50 ahead of the car, which has to appear above it on the screen.
    const Vector3 roadAhead = camera->WorldToViewportPoint({0, 0, 100});
    EXPECT_GT(roadAhead.y, carOnScreen.y);
    EXPECT_LT(roadAhead.y, 0.8f) << "the horizon leaves room for the sky";
  }
}

struct FixedOffset final : game::ICameraOffsetProvider {
  Vector3 CameraOffset() const override { return {0, 2, -5}; }
};

// The target is turned by 135 degrees, yet the camera settles at (10, 0, 10) + (0, 2, -5) = (10,
// 2, 5) and keeps the rotation it had before. Both the offset and the view thus ignore the
// target's heading.
TEST_F(FollowCamera, TransformFollowerKeepsAWorldOffsetAndASpeedLimit) {
  engine::Transform& target = engine::GameObject::Create("Target")->transform();
  target.SetPositionAndRotation({10, 0, 10}, engine::Quaternion::Euler(0, 135, 0));
  auto follow = std::make_shared<game::FollowTransformCameraBehaviour>(&target, std::make_shared<FixedOffset>(), 0.2f,
                                                                       framework::EUpdateLayer::Physics);
  camera->transform().SetRotation(engine::Quaternion::Euler(10, 0, 0));
  animator->SetCameraBehaviour(follow);
  Steps(40);
  EXPECT_NEAR((camera->transform().position() - Vector3(10, 2, 5)).Magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR(engine::Quaternion::Angle(camera->transform().rotation(), engine::Quaternion::Euler(10, 0, 0)), 0, 0.01f);

  // A jump of 1000 is far more than the camera can cover in the 8 steps. At 100 per second it may
  // move at most 12.5 in a step of 0.125 s, so the limit is put to the test throughout the loop.
  target.SetPosition({10, 0, 1010});
  Vector3 last = camera->transform().position();
  for (int step = 0; step < 8; ++step) {
    Steps(1);
    EXPECT_LE(Vector3::Distance(camera->transform().position(), last), 100.0f * kStep + 1e-3f);
    last = camera->transform().position();
  }
}

}  // namespace
}  // namespace test
