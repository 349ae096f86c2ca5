/*
 * Tests the animations that write interpolated values to transforms, cameras, audio sources and
 * UI, and the sequence that chains them. Start writes the start value at once, Tick moves the
 * value along, and the end raises Completed once. Other cases cover the ways a run can end early:
 * Stop, a deactivated object or the destruction of the animation. The Sequence tests build on this
 * by playing one-second steps one after another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/animations/animation_sequence.h"
#include "framework/animations/audio_source_animations.h"
#include "framework/animations/camera_animations.h"
#include "framework/animations/transform_animations.h"
#include "framework/animations/ui_alpha_animations.h"
#include "tests/framework/animations/animation_test.h"

namespace {

using engine::AnimationCurve;
using engine::Quaternion;
using engine::Vector3;
namespace lerp = framework::LerpDataExtensions;

// Compares per component with a small tolerance, since interpolation leaves rounding errors that
// an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ValueAnimations : public test::AnimationTest {};

TEST_F(ValueAnimations, StartWritesTheStartValueAndEachTickFollowsTheCurve) {
  framework::MovementAnimation movement(&object->transform());
  int completed = 0;
  movement.Completed.Subscribe([&] { ++completed; });
  // Ease curve: the value source is read at the curve's value, not at the time.
  movement.Start(1.0f, AnimationCurve::Linear(0, 0, 1, 0.5f), lerp::GetLerpToData(Vector3{0, 0, 0}, Vector3{4, 0, 0}),
                 true, layer, false);
  ExpectNear(object->transform().localPosition(), {0, 0, 0});
  // The curve rises to only 0.5. At half time it gives 0.25, so x = 4 * 0.25 = 1; at the end it
  // gives 0.5, so the run finishes at x = 2 and not at 4.
  Tick(0.5f);
  ExpectNear(object->transform().localPosition(), {1, 0, 0});
  Tick(0.5f);
  ExpectNear(object->transform().localPosition(), {2, 0, 0});
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(movement.IsActive());
  // A finished animation is dropped from the layer on the next walk. This extra tick also shows
  // that Completed is not raised again.
  Tick(0.1f);
  EXPECT_FALSE(layer.Contains(&movement));
  EXPECT_EQ(completed, 1);
}

TEST_F(ValueAnimations, DurationZeroCompletesOnTheFirstTickWithTheEndValue) {
  // A delta of zero is the hard case: elapsed and duration are both 0, and dividing them would
  // give no usable progress. The end value must be written all the same.
  for (float delta : {0.0f, 0.02f}) {
    engine::Camera* camera = object->AddComponent<engine::Camera>();
    framework::CameraFovAnimation fov(camera);
    int completed = 0;
    fov.Completed.Subscribe([&] { ++completed; });
    fov.Start(0.0f, lerp::GetLerpToData(30.0f, 70.0f), layer, false);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30.0f);
    Tick(delta);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70.0f) << "delta " << delta;
    EXPECT_EQ(completed, 1);
    engine::Destroy(camera);
  }
}

TEST_F(ValueAnimations, StopKeepsTheLastValueAndDropsCompleted) {
  engine::CanvasGroup* group = object->AddComponent<engine::CanvasGroup>();
  framework::CanvasGroupAlphaAnimation fade(group);
  int completed = 0;
  fade.Completed.Subscribe([&] { ++completed; });
  fade.Start(1.0f, lerp::GetLerpToData(1.0f, 0.0f), layer, false);
  Tick(0.25f);
  fade.Stop();
  // Long enough to finish the fade if it were still running. Alpha has to stay at 1 - 0.25 = 0.75.
  Tick(1.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(layer.Contains(&fade));
}

TEST_F(ValueAnimations, EachKindWritesItsTarget) {
  auto* source = object->AddComponent<engine::AudioSource>();
  auto* image = object->AddComponent<engine::Image>();
  // The colour channels get distinct values so the alpha fade can be shown to leave the others
  // alone; green must still be 0.4 afterwards.
  image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  framework::AudioSourceVolumeAnimator volume(source);
  framework::AudioSourcePitchAnimator pitch(source);
  framework::UIGraphicAlphaAnimation alpha(image);
  framework::RotationAnimation rotation(&object->transform());
  volume.Start(1.0f, lerp::GetLerpToData(0.0f, 1.0f), layer, false);
  pitch.Start(1.0f, lerp::GetLerpToData(1.0f, 2.0f), layer, false);
  alpha.Start(1.0f, lerp::GetLerpToData(1.0f, 0.0f), layer, false);
  rotation.Start(1.0f, lerp::GetLerpToData(Quaternion::identity, Quaternion::Euler(0, 90, 0)), true, layer, false);
  // One tick moves all four animations, as they share the layer. Each is then half way: volume
  // 0.5, pitch 1.5, alpha 0.5 and a turn of 45 of the 90 degrees.
  Tick(0.5f);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  EXPECT_FLOAT_EQ(image->color().g, 0.4f);
  EXPECT_NEAR(Quaternion::Angle(object->transform().localRotation(), Quaternion::Euler(0, 45, 0)), 0, 0.1f);

  // The camera gets an object of its own because the rotation on the fixture's object is still
  // running and would turn the camera during the next tick.
  engine::Camera* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  framework::CameraParametersAnimation pose(camera);
  const framework::CameraParameters from({0, 0, 0}, Quaternion::identity, 40), to({0, 10, 0}, Quaternion::identity, 80);
  pose.Start(2.0f, std::make_shared<framework::CameraParametersLerpableData>(from, to), layer, false);
  // Half of the two-second run: height 10 * 0.5 = 5 and field of view 40 + 40 * 0.5 = 60.
  Tick(1.0f);
  EXPECT_TRUE(framework::CameraParameters(*camera) ==
              framework::CameraParameters({0, 5, 0}, Quaternion::identity, 60));
}

TEST_F(ValueAnimations, ScaleAnimationIsDroppedWhenItsObjectIsDeactivated) {
  framework::ScaleAnimation scale(&object->transform());
  int completed = 0;
  scale.Completed.Subscribe([&] { ++completed; });
  // This overload takes only the end scale and starts from the current one, so half way from 1 to
  // 2 is 1.5.
  scale.Start(1.0f, 2.0f, layer, false);
  Tick(0.5f);
  ExpectNear(object->transform().localScale(), {1.5f, 1.5f, 1.5f});
  // Deactivating the object ends the run as Stop would: the layer drops it and Completed is not
  // raised, although the next tick would have reached the end.
  object->SetActive(false);
  Tick(1.0f);
  EXPECT_FALSE(layer.Contains(&scale));
  EXPECT_EQ(completed, 0);

  object->SetActive(true);
  // The overload with an explicit start scale writes it at once, before any tick, and the same
  // animation object can be started again after being dropped.
  scale.Start(1.0f, 0.0f, 1.0f, layer, false);
  ExpectNear(object->transform().localScale(), {0, 0, 0});
}

TEST_F(ValueAnimations, SharedAnimationMayBeDroppedByItsOwnerWhenCompleted) {
  auto movement = std::make_shared<framework::MovementAnimation>(&object->transform());
  std::weak_ptr<framework::MovementAnimation> watch = movement;
  // The handler releases the owner's pointer while the animation is still inside its own
  // completion. The layer's shared ownership keeps the object alive until that call has returned.
  movement->Completed.Subscribe([&] { movement.reset(); });
  movement->Start(0.5f, lerp::GetLerpToData(Vector3{0, 0, 0}, Vector3{1, 0, 0}), false, layer, false);
  Tick(0.5f);
  EXPECT_FALSE(watch.expired());  // the layer holds it until it drops it
  Tick(0.1f);
  EXPECT_TRUE(watch.expired());
}

TEST_F(ValueAnimations, APlainAnimationLeavesItsLayerWhenDestroyed) {
  {
    // Held by value, so the layer cannot share ownership. The destructor must take it out, or the
    // layer would keep a pointer to a dead object.
    framework::MovementAnimation movement(&object->transform());
    movement.Start(1.0f, lerp::GetLerpToData(Vector3{0, 0, 0}, Vector3{1, 0, 0}), false, layer, false);
    EXPECT_EQ(layer.count(), 1u);
  }
  EXPECT_EQ(layer.count(), 0u);
}

class Sequence : public test::AnimationTest {
 protected:
  // Builds a one-second move of the fixture's object. The sequence tests rely on that length when
  // they work out positions from ticks of half a second.
  std::shared_ptr<framework::TransformMovementAnimationParameters> Step(Vector3 from, Vector3 to) {
    return std::make_shared<framework::TransformMovementAnimationParameters>(&object->transform(), from, to, 1.0f,
                                                                             false);
  }
};

TEST_F(Sequence, PlaysTheStepsInOrderThenRunsTheCallback) {
  framework::AnimationSequence sequence(layer);
  sequence.AddAnimationParameters(Step({0, 0, 0}, {1, 0, 0}));
  sequence.AddAnimationParameters(Step({1, 0, 0}, {1, 1, 0}));
  int done = 0;
  sequence.Start([&] { ++done; });
  EXPECT_TRUE(sequence.IsPlaying());
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 1);  // the steps are counted
  Tick(0.5f);
  ExpectNear(object->transform().position(), {0.5f, 0, 0});
  // The next step joins the layer inside this walk, so it takes the same delta at once.
  Tick(0.5f);
  ExpectNear(object->transform().position(), {1, 0.5f, 0});
  EXPECT_EQ(done, 0);
  Tick(0.5f);
  ExpectNear(object->transform().position(), {1, 1, 0});
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(sequence.IsPlaying());
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
}

TEST_F(Sequence, StopDuringAStepLeavesTheTargetThereAndRunsNoCallback) {
  framework::AnimationSequence sequence(layer);
  sequence.AddAnimationParameters(Step({0, 0, 0}, {1, 0, 0}));
  sequence.AddAnimationParameters(Step({1, 0, 0}, {3, 0, 0}));
  sequence.AddAnimationParameters(Step({3, 0, 0}, {9, 0, 0}));
  int done = 0;
  sequence.Start([&] { ++done; });
  // The first tick reaches x = 0.5. The second ends step 1 at x = 1, and step 2 takes the same 0.5
  // s, so x = 1 + 2 * 0.5 = 2.
  Tick(0.5f, 2);  // step 1 ends and step 2 runs half way in the same walk
  sequence.Stop();
  // Three more seconds would play out the remaining steps up to x = 9 if Stop had left any of them
  // scheduled.
  Tick(1.0f, 3);
  ExpectNear(object->transform().position(), {2, 0, 0});
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(sequence.IsPlaying());
  EXPECT_EQ(tracker().ActiveAnimationsCount(), 0);
}

TEST_F(Sequence, WithoutStepsStartFailsAndStaysStopped) {
  framework::AnimationSequence sequence(layer);
  // Starting without steps throws, and the sequence must not count itself as playing afterwards.
  // It stays usable: the step added next runs normally.
  EXPECT_THROW(sequence.Start(nullptr), std::out_of_range);
  EXPECT_FALSE(sequence.IsPlaying());
  sequence.AddAnimationParameters(Step({0, 0, 0}, {1, 0, 0}));
  int done = 0;
  sequence.Start([&] { ++done; });
  Tick(1.0f);
  EXPECT_EQ(done, 1);
  // Clearing removes the steps as well, so the next Start fails just as it did on the new
  // sequence.
  sequence.StopAndClear();
  EXPECT_THROW(sequence.Start(nullptr), std::out_of_range);
}

}  // namespace
