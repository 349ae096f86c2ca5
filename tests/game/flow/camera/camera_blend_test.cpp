// Blends between camera behaviours: where they end, and what stops them.
#include "engine/curve/animation_curve.h"
#include "tests/game/flow/camera/camera_test.h"

namespace test {
namespace {

using engine::Vector3;

class CameraBlend : public CameraTest {
 protected:
  std::shared_ptr<PoseBehaviour> from = MakePose({0, 2, -6}, 0.0f, 60.0f);
  std::shared_ptr<PoseBehaviour> to = MakePose({10, 4, 2}, 90.0f, 80.0f);
  engine::AnimationCurve linear = engine::AnimationCurve::LinearZeroToOne();
};

TEST_F(CameraBlend, ReachesTheTargetPoseOnTheStepThatPassesTheBlendTimeThenHandsOver) {
  animator->BlendCameraBehaviours(from, to, 1.5f, linear);
  EXPECT_TRUE(from->CalculatedOnlyMode());
  EXPECT_TRUE(to->CalculatedOnlyMode());

  Steps(6);  // 0.75 s: half way
  ExpectPose(game::CameraData::Lerp(from->pose, to->pose, 0.5f), *camera);
  EXPECT_EQ(to->calculations, 6);

  Steps(5);  // 1.375 s
  EXPECT_GT((Pose().position - to->pose.position).Magnitude(), 0.1f);
  EXPECT_TRUE(to->CalculatedOnlyMode());

  Steps(1);  // 1.5 s
  ExpectPose(to->pose, *camera, 0.0f);
  EXPECT_FALSE(to->CalculatedOnlyMode());
  EXPECT_EQ(animator->currentBehaviour(), to);
  EXPECT_FALSE(animator->currentBlending()->IsActive());

  // From now on `to` alone writes the camera.
  to->pose.position = {-3, 1, 0};
  Steps(1);
  EXPECT_EQ(Pose().position, Vector3(-3, 1, 0));
  EXPECT_EQ(from->calculations, 12);
  EXPECT_EQ(to->calculations, 13);
}

TEST_F(CameraBlend, EaseCurveShapesTheMix) {
  animator->BlendCameraBehaviours(from, to, 1.0f, engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
  Steps(2);  // a quarter of the time: an ease-in curve is still below a quarter of the way
  const float travelled = (Pose().position - from->pose.position).Magnitude() /
                          (to->pose.position - from->pose.position).Magnitude();
  EXPECT_LT(travelled, 0.25f);
  EXPECT_GT(travelled, 0.0f);
}

// Each way of stopping a running blend: no completion, `to` left in calculate-only mode and not
// made current, the camera no longer written by the blend.
TEST_F(CameraBlend, IsStoppedWithoutItsCompletion) {
  struct Case {
    const char* name;
    void (*stop)(game::CameraAnimator&);
  };
  const Case cases[] = {
      {"LevelCleared", [](game::CameraAnimator&) { game::EventManager::Instance().LevelCleared.Invoke(); }},
      {"a new blend",
       [](game::CameraAnimator& a) {
         a.BlendCameraBehaviours(MakePose({}, 0, 60), MakePose({}, 0, 60), 5.0f,
                                 engine::AnimationCurve::LinearZeroToOne());
       }},
      {"SetCameraBehaviour", [](game::CameraAnimator& a) { a.SetCameraBehaviour(MakePose({7, 7, 7}, 0, 50)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto previous = MakePose({1, 1, 1}, 0, 60);
    animator->SetCameraBehaviour(previous);
    auto blendTo = MakePose({10, 4, 2}, 90.0f, 80.0f);
    animator->BlendCameraBehaviours(from, blendTo, 1.0f, linear);
    Steps(2);
    c.stop(*animator);
    const auto stoppedBlendTo = blendTo->calculations;
    Steps(16);  // well past the first blend's end
    EXPECT_TRUE(blendTo->CalculatedOnlyMode());
    EXPECT_NE(animator->currentBehaviour(), blendTo);
    EXPECT_EQ(blendTo->calculations, stoppedBlendTo);
    animator->ClearCameraBehaviour();
  }
}

TEST_F(CameraBlend, KeepsTheOldBehaviourNamedButDisabledUntilItEnds) {
  auto previous = MakePose({1, 1, 1}, 0, 60);
  animator->SetCameraBehaviour(previous);
  Steps(1);
  EXPECT_EQ(Pose().position, Vector3(1, 1, 1));
  animator->BlendCameraBehaviours(from, to, 0.5f, linear);
  EXPECT_EQ(animator->currentBehaviour(), previous);
  EXPECT_EQ(previous->disables, 1);
  EXPECT_FALSE(previous->IsRegistered());
  Steps(4);
  EXPECT_EQ(animator->currentBehaviour(), to);
}

TEST_F(CameraBlend, SetCameraBehaviourWritesTheCameraFromItsFirstStep) {
  animator->BlendCameraBehaviours(from, to, 1.0f, linear);
  Steps(2);
  auto next = MakePose({5, 5, 5}, 45.0f, 70.0f);
  animator->SetCameraBehaviour(next);
  EXPECT_FALSE(next->CalculatedOnlyMode());
  Steps(1);
  ExpectPose(next->pose, *camera, 0.0f);
  EXPECT_EQ(animator->currentBehaviour(), next);
}

}  // namespace
}  // namespace test
