/*
 * Tests time-driven effects: renderer and colour blinking, rich text tags, shaking and a random
 * animator index. The blinkers and the text animation run on the shared Animations update layer
 * and are advanced with TickAnimations, while the shake runs on the fixture's own layer and is
 * advanced with Tick. Deltas are chosen so that phases end in the middle of a tick, which shows
 * whether the left-over time is kept or the end value is clamped. The selector needs no ticking,
 * as its state callback is called directly.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/text_label.h"
#include "framework/animations/material_color_blink_animation.h"
#include "framework/animations/random_transition_selector.h"
#include "framework/animations/renderer_blinker.h"
#include "framework/animations/rich_text_tags_animation.h"
#include "framework/animations/shake_animation.h"
#include "framework/update/update_layer_extensions.h"
#include "tests/framework/animations/animation_test.h"

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::Vector3;

class TimedAnimations : public test::AnimationTest {
 protected:
  // Advances the shared Animations layer by hand. The fixture's Tick drives a different layer, so
  // objects registered here would not be moved by it.
  void TickAnimations(float delta) { framework::GetUpdater(framework::EUpdateLayer::Animations).UpdateObject(delta); }
};

TEST_F(TimedAnimations, RendererBlinkerCarriesEachPhasesOvershoot) {
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  auto* blinker = object->AddComponent<framework::RendererBlinker>();
  blinker->rendererComponent = renderer;
  blinker->activityTime = 0.5f;
  blinker->inactivityTime = 0.25f;
  blinker->StartBlinking();
  // With 0.5 s visible and 0.25 s hidden, ticks of 0.375 s go: 0.375 visible; 0.75 hides and
  // carries 0.25; 0.625 shows and carries 0.375; 0.75 hides and carries 0.25. After the second
  // tick the carried time already equals the hidden phase, yet the renderer stays hidden until the
  // next tick.
  const bool expected[] = {true, false, true, false};
  for (bool visible : expected) {
    TickAnimations(0.375f);
    EXPECT_EQ(renderer->enabled(), visible);
  }
  // 0.25 s carried into the fifth: 0.25 + 0.375 >= 0.25 hidden phase -> visible again.
  blinker->StartBlinking();  // already blinking: the timer is kept
  TickAnimations(0.375f);
  EXPECT_TRUE(renderer->enabled());

  blinker->SetEnabled(false);  // stopOnDisable
  EXPECT_FALSE(blinker->IsBlinking());
  // One second is longer than both phases together (0.75 s), so a blinker that was still running
  // would have had time to flip.
  TickAnimations(1.0f);
  EXPECT_TRUE(renderer->enabled());
}

TEST_F(TimedAnimations, MaterialBlinkWithoutLoopGoesThereAndBackThenWritesTheDefault) {
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  const int id = engine::Shader::PropertyToID("_Color");
  framework::MaterialColorBlinkAnimation blink(renderer);
  const Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
  blink.Start(white, red, 0.5f, id, false, false);
  // Reads the colour back from the renderer into a fresh block each time, so the checks see what
  // the animation really wrote. Green is compared because it differs between white (1) and red
  // (0), while the red channel is 1 in both.
  auto color = [&] {
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    return block.GetColor(id);
  };
  // Green falls from 1 to 0 in 0.5 s and then climbs back. At 0.25 s it is 0.5; the next tick
  // lands 0.125 s into the return, 0.125 / 0.5 = 0.25; one more quarter second gives 0.375 / 0.5 =
  // 0.75.
  TickAnimations(0.25f);
  EXPECT_FLOAT_EQ(color().g, 0.5f);
  TickAnimations(0.375f);  // 0.625: flips to the way back at 0.125
  EXPECT_FLOAT_EQ(color().g, 0.25f);
  TickAnimations(0.25f);
  EXPECT_FLOAT_EQ(color().g, 0.75f);
  EXPECT_TRUE(blink.IsStarted());
  TickAnimations(0.25f);  // the return ends: stop
  EXPECT_FALSE(blink.IsStarted());
  EXPECT_FALSE(blink.IsRegistered());
  EXPECT_FLOAT_EQ(color().g, 1.0f);
}

TEST_F(TimedAnimations, RichTextWritesTheFinalTextOnTheThirdTick) {
  auto* label = object->AddComponent<engine::TextLabel>();
  framework::RichTextTagsAnimation animation;
  // Channels fill the placeholders by position: the first goes to {0}, the last to {3}. Constant
  // channels accept both a number and a string.
  animation.Start(label, "<size={0}>{1}</size><color=#{2}>{3}</color>", AnimationCurve::LinearZeroToOne(), 0.5f,
                  {std::make_shared<framework::RichTextFloatTagAnimationChannel>(10.0f, 20.0f),
                   std::make_shared<framework::RichTextConstantValueAnimationChannel>(3),
                   std::make_shared<framework::RichTextColorTagAnimationChannel>(Color{1, 0, 0, 1}, Color{0, 0, 1, 0}),
                   std::make_shared<framework::RichTextConstantValueAnimationChannel>(std::string("LAP"))});
  // Start does not take a layer here, so the test adds the animation to the updater itself.
  framework::GetUpdater(framework::EUpdateLayer::Animations).AddToUpdate(&animation);
  TickAnimations(0.2f);
  // At 0.2 of 0.5 s the progress is 0.4: size 10 + 10 * 0.4 = 14, red and alpha 0.6 * 255 = 153 =
  // 99 hex, blue 0.4 * 255 = 102 = 66 hex.
  EXPECT_EQ(label->text(), "<size=14>3</size><color=#99006699>LAP</color>");
  TickAnimations(0.2f);
  EXPECT_TRUE(animation.IsPlaying());
  // The total is now 0.6 s, beyond the 0.5 s duration, so the text must hold the exact end values
  // and not values extrapolated past them.
  TickAnimations(0.2f);
  EXPECT_EQ(label->text(), "<size=20>3</size><color=#0000FF00>LAP</color>");
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_TRUE(animation.CanBeRemovedFromUpdate());
}

TEST_F(TimedAnimations, RichTextNumbersIgnoreTheLocale) {
  // A comma-decimal global locale must not leak into the size tags.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the new facet, so it needs no delete. The global locale is
  // shared by the whole process and has to be restored below, or later tests would format numbers
  // with a comma.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  EXPECT_EQ(framework::RichTextFloatTagAnimationChannel(1.0f, 2.0f).Update(0.5f), "1.5");
  EXPECT_EQ(framework::RichTextConstantValueAnimationChannel(0.25f).Update(0.0f), "0.25");
  std::locale::global(previous);
}

TEST_F(TimedAnimations, RichTextWithoutChannelsLogsAndDoesNotPlay) {
  auto* label = object->AddComponent<engine::TextLabel>();
  framework::RichTextTagsAnimation animation;
  // An empty channel list is reported through the log and not by an exception, and the animation
  // stays stopped.
  animation.Start(label, "{0}", AnimationCurve::LinearZeroToOne(), 1.0f, {});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RichTextTagsAnimation.richTextTagAnimationChannels can't be null or empty"));
  EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(TimedAnimations, ShakeStopPutsTheTargetBackWithoutCompleted) {
  object->transform().SetLocalPosition({1, 2, 3});
  framework::ShakeAnimation shake;
  int completed = 0;
  shake.Completed.Subscribe([&] { ++completed; });
  shake.Start(&object->transform(), {1, 1, 0}, framework::FloatRange(0.1f, 0.2f), 0.05f, 1.0f,
              AnimationCurve::Constant(0, 1, 1), layer);
  // Three ticks of 0.03 s end well inside the one-second run, so the target is caught while
  // displaced.
  Tick(0.03f, 3);
  EXPECT_NE(object->transform().localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().z, 3.0f);  // axis 0: untouched
  shake.Stop();
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(object->transform().localPosition().y, 2.0f);
  EXPECT_FALSE(layer.Contains(&shake));
  EXPECT_EQ(completed, 0);

  // Subscribed again because Stop dropped the first handler. Had it survived, the second run would
  // count 2 completions and not 1.
  shake.Completed.Subscribe([&] { ++completed; });
  shake.Start(&object->transform(), {1, 0, 0}, framework::FloatRange(0.1f, 0.2f), 0.05f, 0.2f,
              AnimationCurve::Constant(0, 1, 1), layer);
  // The three ticks cover 0.3 s of a 0.2 s run, so this one ends by itself, raises Completed once
  // and also puts the target back.
  Tick(0.1f, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(object->transform().localPosition().x, 1.0f);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(TimedAnimations, RandomTransitionSelectorWithOneIndexAlwaysSetsIt) {
  auto* animator = object->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddLayer("Base").AddState("Idle", 1.0f);
  controller->AddParameter("TransitionIndex", engine::AnimatorParameterType::Int);
  animator->SetController(controller);
  framework::RandomTransitionSelector selector;
  // Equal bounds leave one possible pick, which makes a random choice testable and shows that the
  // upper bound itself can be chosen.
  selector.minIndex = 2;
  selector.maxIndex = 2;
  const int hash = framework::RandomTransitionSelector::TransitionIndexParameterHash();
  for (int i = 0; i < 4; ++i) {
    // Resetting to -1 in each round proves that OnStateEnter wrote the 2, and that it is not left
    // over from the round before.
    animator->SetInteger(hash, -1);
    selector.OnStateEnter(*animator, engine::AnimatorStateInfo{}, 0);
    EXPECT_EQ(animator->GetInteger(hash), 2);
  }
}

}  // namespace
