// Placements and pose animations of the camera animator, the pose by screen aspect and the offset
// helpers.
#include "engine/curve/animation_curve.h"
#include "engine/resources/template.h"
#include "game/flow/camera/camera_by_aspect_settings.h"
#include "engine/render/render_components.h"
#include "game/flow/camera/camera_blur.h"
#include "game/flow/camera/camera_components.h"
#include "game/flow/camera/camera_offset.h"
#include "tests/game/flow/camera/camera_test.h"

namespace test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The camera starts at the origin with no rotation, and several expected midpoints below rely on
// that. Time moves only through Frames, so an animation that was just started has not yet
// progressed when the next line checks it.
class CameraAnimatorTest : public CameraTest {
 protected:
  framework::AnimationsTracker& tracker() { return framework::AnimationsTracker::Instance(); }
};

TEST_F(CameraAnimatorTest, StartsAtTheStartScreenWithItsOwnCamera) {
  EXPECT_EQ(animator->cameraComponent(), camera);
  EXPECT_EQ(animator->CurrentPositionType(), game::ECameraPosition::StartScreen);
  EXPECT_EQ(game::CameraAnimator::Current(), animator);
  animator->SetFov(42.0f);
  EXPECT_EQ(camera->fieldOfView(), 42.0f);
  animator->SetRenderEnabled(false);
  EXPECT_FALSE(animator->RenderEnabled());
}

// A pose given by parameters takes over from a running behaviour. The behaviour is dropped when
// the animation starts and not when it ends, since otherwise it would keep writing its own pose to
// the camera on each physics step while the animation writes another.
TEST_F(CameraAnimatorTest, FinishPoseAnimatesTheFieldOfViewAndIsTracked) {
  camera->SetFieldOfView(60.0f);
  auto behaviour = MakePose({1, 1, 1}, 0, 60);
  animator->SetCameraBehaviour(behaviour);
  const framework::CameraParameters finish({0, 10, 20}, Quaternion::Euler(20, 180, 0), 40.0f);
  // A straight curve replaces the animator's own, so progress equals elapsed time divided by
  // duration.
  animator->animationCurve = engine::AnimationCurve::LinearZeroToOne();
  animator->SetupCameraByParameters(finish, 0.5f);
  EXPECT_EQ(animator->currentBehaviour(), nullptr);
  EXPECT_FALSE(behaviour->IsRegistered());
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 1);
  int completed = 0;
  // Registered while the count is 1, so the callback waits for this animation. The counter also
  // shows that it is called once and not again on later frames.
  tracker().CallActionWhenAllAnimationsCompleted([&] { ++completed; });
  // Two frames of 0.25 s make up the whole duration of 0.5 s, so the pose must be reached here.
  Frames(2, 0.25f);
  ExpectPose({finish.position, finish.rotation, finish.fieldOfView}, *camera);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(animator->currentPositionParameters() == finish);
}

TEST_F(CameraAnimatorTest, CustomMoveKeepsTheFieldOfView) {
  camera->SetFieldOfView(55.0f);
  animator->MoveCameraToCustomPosition({3, 4, 5}, Quaternion::Euler(0, 90, 0), 0.5f,
                                       engine::AnimationCurve::LinearZeroToOne(), true);
  EXPECT_EQ(animator->CurrentPositionType(), game::ECameraPosition::None);
  Frames(1, 0.25f);
  // Half of the 0.5 s has passed, so the camera is half way from the origin to (3, 4, 5), at (1.5,
  // 2, 2.5).
  EXPECT_NEAR((camera->transform().position() - Vector3(1.5f, 2, 2.5f)).Magnitude(), 0.0f, 1e-4f);
  Frames(1, 0.25f);
  EXPECT_EQ(camera->fieldOfView(), 55.0f);
  EXPECT_NEAR((camera->transform().position() - Vector3(3, 4, 5)).Magnitude(), 0.0f, 1e-4f);
}

// The last argument of the placement decides about the behaviour: false keeps it current, true
// clears it. The placement with true also ends the move started in between, and that move has to
// be taken off the tracker's count, or anything waiting for all animations to complete would never
// be called.
TEST_F(CameraAnimatorTest, PlacementStopsTheAnimationAndClearsTheBehaviourOnlyWhenAsked) {
  auto behaviour = MakePose({1, 1, 1}, 0, 60);
  animator->SetCameraBehaviour(behaviour);
  animator->SetCameraPositionAndRotation({0, 5, 0}, Quaternion::identity, false);
  EXPECT_EQ(animator->currentBehaviour(), behaviour);
  animator->MoveCameraToCustomPosition({9, 9, 9}, Quaternion::identity, false);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 1);
  animator->SetCameraPositionAndRotation({0, 5, 0}, Quaternion::identity, true);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0) << "the stopped animation gives its count back";
  EXPECT_EQ(animator->currentBehaviour(), nullptr);
  // Runs 1.5 s of frames after the placement. A move that was still alive would pull the camera
  // towards (9, 9, 9), and a behaviour that was still stepping would put it at (1, 1, 1).
  Frames(6, 0.25f);
  EXPECT_EQ(camera->transform().position(), Vector3(0, 5, 0));
}

// The animator begins with the type StartScreen, so the first call names the type it already has
// and leaves the behaviour alone. The second call brings a new type and drops it. Neither call
// moves the camera, which stays where it was put by hand at (4, 4, 4).
TEST_F(CameraAnimatorTest, SetupCameraToPositionOnlyDropsTheBehaviourForANewType) {
  auto behaviour = MakePose({1, 1, 1}, 0, 60);
  animator->SetCameraBehaviour(behaviour);
  camera->transform().SetPosition({4, 4, 4});
  animator->SetupCameraToPosition(game::ECameraPosition::StartScreen);
  EXPECT_EQ(animator->currentBehaviour(), behaviour);
  animator->SetupCameraToPosition(game::ECameraPosition::LevelCompleted);
  EXPECT_EQ(animator->currentBehaviour(), nullptr);
  EXPECT_EQ(animator->CurrentPositionType(), game::ECameraPosition::LevelCompleted);
  EXPECT_EQ(camera->transform().position(), Vector3(4, 4, 4));
}

TEST_F(CameraAnimatorTest, PoseRelativeToATargetTakesOnlyItsHeading) {
  engine::Transform& target = engine::GameObject::Create("Target")->transform();
  target.SetPosition({10, 0, 0});
  const game::CameraOffsetData offset{{0, 2, -5}, 15.0f};
  target.SetRotation(Quaternion::Euler(0, 90, 0));
  animator->SetCameraRelativeToTransform(target, offset, false, true);
  const Quaternion level = camera->transform().rotation();
  // A heading of 90 degrees turns the offset's -5 along z into -5 along x, so the camera stands at
  // (10 - 5, 0 + 2, 0) = (5, 2, 0).
  EXPECT_NEAR((camera->transform().position() - Vector3(5, 2, 0)).Magnitude(), 0.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(level, Quaternion::Euler(15, 90, 0)), 0.0f, 0.05f);

  // The pitch and roll are applied inside the heading, so the target's forward still points along
  // 90 degrees when seen from above. The camera must therefore get the same rotation as on level
  // ground. If it took the tilt as well, the view would lean with the road.
  target.SetRotation(Quaternion::Euler(0, 90, 0) * Quaternion::Euler(-12, 0, 20));  // on a slope, banked
  animator->SetCameraRelativeToTransform(target, offset, false, true);
  EXPECT_NEAR(Quaternion::Angle(camera->transform().rotation(), level), 0.0f, 0.05f);
}

// The target stands unrotated at the origin, so both offsets can be read directly as world
// positions. The start pose is written by the call itself, before any frame has run, and the move
// then needs four frames of 0.25 s for its 1 s.
TEST_F(CameraAnimatorTest, BossBlendJumpsToTheStartPoseAndMovesToTheFinish) {
  engine::Transform& target = engine::GameObject::Create("Boss")->transform();
  const game::CameraOffsetData start{{2, 1, 6}, 5.0f}, finish{{0, 3, -6}, 10.0f};
  animator->BlendCameraRelativeToTransform(target, start, finish, 1.0f, engine::AnimationCurve::LinearZeroToOne());
  EXPECT_EQ(camera->transform().position(), Vector3(2, 1, 6));
  Frames(4, 0.25f);
  EXPECT_NEAR((camera->transform().position() - Vector3(0, 3, -6)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(CameraAnimatorTest, FurtherRotationAndFovAnimationsRunBesideEachOther) {
  camera->SetFieldOfView(60.0f);
  animator->AnimateFov(80.0f, 1.0f, false);
  animator->AnimateRotation(Quaternion::Euler(0, 90, 0), 1.0f, false);
  // Passing false lets the second animation start without ending the first, so both are counted.
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 2);
  Frames(2, 0.25f);
  // After 0.5 s of 1 s the field of view is half way from 60 to 80.
  EXPECT_NEAR(camera->fieldOfView(), 70.0f, 1e-4f);
  Frames(2, 0.25f);
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
  EXPECT_NEAR(Quaternion::Angle(camera->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
}

// The fixture's animator would be the one instance; a second one removes its own object.
using CameraTemplate = FrameworkTest;

TEST_F(CameraTemplate, CarriesTheAnimatorAndTheBlurSwitch) {
  // The template names its components by type string, so both sets of types are registered before
  // it is parsed and instantiated.
  engine::RegisterRenderComponents();
  game::RegisterCameraComponents();
  const auto cameraTemplate = engine::Template::Parse(R"({"template":{"name":"RaceCamera","components":[
    {"type":"Camera","id":"camera"},
    {"type":"CameraAnimator","fields":{"cameraComponent":"camera","cameraAnimationTime":0.8}},
    {"type":"CameraBlur","fields":{"playerCarSpeedRangeForRadialBlur":{"min":150.0,"max":250.0}}}]}})",
                                                      "Test/RaceCamera");
  ASSERT_NE(cameraTemplate, nullptr);
  engine::GameObject* raceCamera = cameraTemplate->Instantiate();
  const auto* raceAnimator = raceCamera->GetComponent<game::CameraAnimator>();
  ASSERT_NE(raceAnimator, nullptr);
  // The field holds the id of a sibling component, and instantiating turns it into a pointer to
  // the camera of this very object.
  EXPECT_EQ(raceAnimator->cameraComponent(), raceCamera->GetComponent<engine::Camera>());
  EXPECT_FLOAT_EQ(raceAnimator->cameraAnimationTime, 0.8f);
  const auto* blur = raceCamera->GetComponent<game::CameraBlur>();
  ASSERT_NE(blur, nullptr);
  EXPECT_FLOAT_EQ(blur->playerCarSpeedRangeForRadialBlur.max, 250.0f);
  EXPECT_FALSE(blur->Enabled());
}

TEST(CameraByAspect, MixesTheTwoPosesBetween9x16And9x19) {
  game::CameraByAspectSettings settings;
  settings.defaultCameraParameters = framework::CameraParameters({0, 0, 0}, Quaternion::identity, 50.0f);
  settings.cameraParameters_9x19 = framework::CameraParameters({0, 10, 0}, Quaternion::identity, 60.0f);
  struct Case {
    float aspect;
    // Expected share of the 9x19 pose in the mix, 0 for the default pose alone.
    float u;
  };
  // The share is (0.5625 - aspect) / (0.5625 - 0.4737), held between 0 and 1. For 0.5 that is
  // 0.0625 / 0.0888 = 0.7037, giving a height of 7.037 and a field of view of 57.037. The first
  // and last cases lie outside the two aspects and must get a pure pose, not an extrapolated one.
  for (const Case c : {Case{0.6f, 0.0f}, Case{0.5625f, 0.0f}, Case{0.5f, 0.7037f}, Case{0.47368422f, 1.0f},
                       Case{0.45f, 1.0f}}) {
    SCOPED_TRACE(c.aspect);
    const framework::CameraParameters pose = settings.GetCameraParametersByAspect(c.aspect);
    EXPECT_NEAR(pose.position.y, 10.0f * c.u, 1e-3f);
    EXPECT_NEAR(pose.fieldOfView, 50.0f + 10.0f * c.u, 1e-3f);
  }
}

TEST(CameraOffsetData, BlendsOffsetAndAngleWithClampedT) {
  const game::CameraOffsetData a{{0, 2, -6}, 10.0f}, b{{0, 4, -2}, 30.0f};
  const game::CameraOffsetData half = game::CameraOffset::Lerp(a, b, 0.5f);
  EXPECT_EQ(half.offset, Vector3(0, 3, -4));
  EXPECT_EQ(half.xAngle, 20.0f);
  // Without the clamp, 1.5 would give the offset (0, 5, 0) and an angle of 40.
  const game::CameraOffsetData beyond = game::CameraOffset::Lerp(a, b, 1.5f);
  EXPECT_EQ(beyond.offset, b.offset);
  EXPECT_EQ(beyond.xAngle, b.xAngle);
}

}  // namespace
}  // namespace test
