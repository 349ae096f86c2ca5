// Framework objects and the lifetimes of what they tick and touch: an object whose target is
// destroyed stops itself without throwing (an exception would end the rest of the frame's pass),
// and an object destroyed while listed drops out of its layer untouched.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/text_label.h"
#include "framework/animations/material_color_blink_animation.h"
#include "framework/animations/renderer_blinker.h"
#include "framework/animations/rich_text_tags_animation.h"
#include "framework/animations/shake_animation.h"
#include "framework/update/call_action_on_update.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/update/wait_process.h"
#include "framework/utils/static_instances.h"
#include "framework/values/float_value_smooth_damper.h"
#include "tests/framework/animations/animation_test.h"
#include "tests/framework/update/probe.h"

namespace {

using engine::AnimationCurve;
using framework::EUpdateLayer;

// Gives the tests the shared Animations layer and one common check for animations that lose their
// target. Tests that need a private layer use the inherited one or make their own.
class Lifetimes : public test::AnimationTest {
 protected:
  framework::BaseUpdateSystem& Animations() { return framework::GetUpdater(EUpdateLayer::Animations); }

  // Starts something on Animations, destroys its target, then runs frames: the layers after
  // Animations keep ticking and the animation has left its layer.
  void ExpectStopsQuietlyWhenTargetDies(const std::function<void()>& start, engine::Object* target,
                                        const std::function<bool()> stillRunning) {
    test::TickLog ticks;
    // Witnesses on two other layers: if an exception ended the frame's pass early, their counts
    // would fall behind.
    test::Probe sounds{"Sounds", ticks}, unscaled{"UnscaledTime", ticks};
    framework::AddToUpdate(EUpdateLayer::Sounds, &sounds);
    framework::AddToUpdate(EUpdateLayer::UnscaledTime, &unscaled);
    start();
    // One frame with the target alive, so the animation is known to be listed and running before
    // the target goes.
    Frame(0.02f);
    ASSERT_EQ(Animations().count(), 1u);
    // Destroy takes either a component or a game object, and the target arrives as their common
    // base. Whatever is not a component is cast unchecked, so callers may pass only these two
    // kinds.
    if (auto* component = dynamic_cast<engine::Component*>(target)) engine::Destroy(component);
    else engine::Destroy(static_cast<engine::GameObject*>(target));
    ASSERT_NO_THROW(Frames(3, 0.02f));
    // One frame before the target died and three after it.
    EXPECT_EQ(sounds.count, 4);
    EXPECT_EQ(unscaled.count, 4);
    EXPECT_EQ(Animations().count(), 0u);
    // Asked after the target is gone, so the callback must query the animation and not the target.
    EXPECT_FALSE(stillRunning());
    // The probes live on this stack frame, so the shared layers must not keep pointers to them
    // past the return.
    framework::RemoveFromUpdate(EUpdateLayer::Sounds, &sounds);
    framework::RemoveFromUpdate(EUpdateLayer::UnscaledTime, &unscaled);
  }
};

TEST_F(Lifetimes, ShakeWhoseTargetIsDestroyedStopsQuietly) {
  framework::ShakeAnimation shake;
  engine::GameObject* shaken = engine::GameObject::Create("Shaken");
  ExpectStopsQuietlyWhenTargetDies(
      [&] {
        shake.Start(&shaken->transform(), {1, 1, 1}, framework::FloatRange(0.1f, 0.2f), 0.05f, 10.0f,
                    AnimationCurve::Constant(0, 1, 1), Animations());
      },
      shaken, [&] { return shake.IsActive(); });
}

TEST_F(Lifetimes, ColourBlinkWhoseRendererIsDestroyedStops) {
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  framework::MaterialColorBlinkAnimation blink(renderer);
  // Start is given no layer here; the blink puts itself on Animations, where the helper expects to
  // find it. Both of its flags must be clear afterwards.
  ExpectStopsQuietlyWhenTargetDies(
      [&] { blink.Start({1, 1, 1, 1}, {1, 0, 0, 1}, 0.5f, engine::Shader::PropertyToID("_Color"), false, true); },
      renderer, [&] { return blink.IsStarted() || blink.IsRegistered(); });
}

TEST_F(Lifetimes, BlinkerWhoseRendererIsDestroyedStops) {
  auto* blinker = object->AddComponent<framework::RendererBlinker>();
  // The blinker sits on the same object as the renderer, but only the renderer is destroyed, so
  // the blinker survives and has to stop by itself.
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  blinker->rendererComponent = renderer;
  // Both periods are shorter than the 0.02 s frame, so a switch is due in every frame and the
  // missing renderer is noticed quickly.
  blinker->activityTime = blinker->inactivityTime = 0.01f;
  ExpectStopsQuietlyWhenTargetDies([&] { blinker->StartBlinking(); }, renderer, [&] { return blinker->IsBlinking(); });
}

TEST_F(Lifetimes, RichTextWhoseLabelIsDestroyedStops) {
  auto* label = object->AddComponent<engine::TextLabel>();
  framework::RichTextTagsAnimation animation;
  ExpectStopsQuietlyWhenTargetDies(
      [&] {
        animation.Start(label, "{0}", AnimationCurve::LinearZeroToOne(), 10.0f,
                        {std::make_shared<framework::RichTextFloatTagAnimationChannel>(0.0f, 1.0f)});
        // Unlike the shake and the colour blink, this animation is put on its layer by the caller.
        Animations().AddToUpdate(&animation);
      },
      label, [&] { return animation.IsPlaying(); });
}

// Each maker puts a fresh object on the layer and hands back its owner.
struct DestroyedWhileListed {
  const char* name;
  // A shared_ptr<void> made from a typed one still runs the right destructor, so unrelated types
  // fit in one table. Makers with a callback count its calls in ticks; the others leave it at zero
  // and are judged by the layer's count alone.
  std::function<std::shared_ptr<void>(framework::SimpleUpdater&, int& ticks)> make;
};

TEST_F(Lifetimes, ObjectsDestroyedWhileListedLeaveTheirLayerUntouched) {
  auto* label = object->AddComponent<engine::TextLabel>();
  const DestroyedWhileListed cases[] = {
      {"RichTextTagsAnimation",
       [label](framework::SimpleUpdater& layer, int&) {
         auto animation = std::make_shared<framework::RichTextTagsAnimation>();
         animation->Start(label, "{0}", AnimationCurve::LinearZeroToOne(), 10.0f,
                          {std::make_shared<framework::RichTextFloatTagAnimationChannel>(0.0f, 1.0f)});
         layer.AddToUpdate(animation.get());
         return std::shared_ptr<void>(animation);
       }},
      {"WaitProcess",
       [](framework::SimpleUpdater& layer, int& ticks) {
         auto wait = std::make_shared<framework::WaitProcess>();
         // The condition never becomes true, so the wait can leave the layer only by being
         // destroyed.
         wait->Start([&ticks] { ++ticks; return false; }, [] {}, layer);
         return std::shared_ptr<void>(wait);
       }},
      {"CallActionOnUpdate",
       [](framework::SimpleUpdater& layer, int& ticks) {
         auto action = std::make_shared<framework::CallActionOnUpdate>([&ticks](float) { ++ticks; });
         layer.AddToUpdate(action.get());
         return std::shared_ptr<void>(action);
       }},
      {"FloatValueSmoothDamper",
       [](framework::SimpleUpdater& layer, int&) {
         auto damper = std::make_shared<framework::FloatValueSmoothDamper>(0.0f, 0.1f, 10.0f);
         framework::AddToUpdate(*damper, layer);
         return std::shared_ptr<void>(damper);
       }},
      {"MaterialColorBlinkAnimation",
       [this](framework::SimpleUpdater&, int&) {
         // Ignores the layer it is offered, because the blink registers on Animations; the loop
         // below picks that layer for this case.
         auto blink = std::make_shared<framework::MaterialColorBlinkAnimation>(object->AddComponent<engine::MeshRenderer>());
         blink->Start({1, 1, 1, 1}, {1, 0, 0, 1}, 0.5f, engine::Shader::PropertyToID("_Color"), false, true);
         return std::shared_ptr<void>(blink);
       }},
  };
  for (const auto& c : cases) {
    // A new layer for each case, so the counts start from zero.
    framework::SimpleUpdater own;
    // Wrapped in a string to compare the text; two char pointers would compare addresses.
    const bool onAnimations = std::string(c.name) == "MaterialColorBlinkAnimation";
    framework::BaseUpdateSystem& listing = onAnimations ? Animations() : own;
    int ticks = 0;
    std::shared_ptr<void> owner = c.make(own, ticks);
    // A pass with the owner alive shows that the object stays listed and does not finish by
    // itself.
    listing.UpdateObject(0.1f);
    ASSERT_EQ(listing.count(), 1u) << c.name;
    const int ticksBefore = ticks;
    owner.reset();  // its scope ends while it is still listed
    listing.UpdateObject(0.1f);
    EXPECT_EQ(listing.count(), 0u) << c.name;
    // ticks outlives the owner, so a callback still reached after the destruction would show up as
    // a higher count.
    EXPECT_EQ(ticks, ticksBefore) << c.name;
  }
}

// The finishing action destroys the process while its own update is still on the call stack. After
// calling the action, the process must therefore not touch its members, and the layer must cope
// with an entry that vanishes during its pass.
TEST_F(Lifetimes, WaitProcessMayBeDestroyedByItsOwnAction) {
  auto wait = std::make_unique<framework::WaitProcess>();
  int done = 0;
  // The condition holds at once, so the single tick below both finishes the wait and runs the
  // action.
  wait->Start([] { return true; }, [&] { ++done; wait.reset(); }, layer);
  Tick(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(wait, nullptr);
  EXPECT_EQ(layer.count(), 0u);
}

TEST_F(Lifetimes, RegisteredBlinkOutlivingTheLayersIsDestroyedWithoutThrowing) {
  auto blink = std::make_unique<framework::MaterialColorBlinkAnimation>(object->AddComponent<engine::MeshRenderer>());
  blink->Start({1, 1, 1, 1}, {1, 0, 0, 1}, 0.5f, engine::Shader::PropertyToID("_Color"), false, true);
  framework::StaticInstances::ResetForTests();  // the layers go first, as at process exit
  // The blink still counts itself as registered, so its destructor has to cope with a layer that
  // no longer exists.
  EXPECT_NO_THROW(blink.reset());
}

// Here the blinker lives on and is stopped by being disabled, so the path that leaves the layer
// runs outside a destructor. It must still clear the blinking state when there is no layer to
// leave.
TEST_F(Lifetimes, BlinkerDisabledAfterTheLayersAreGoneStopsWithoutThrowing) {
  auto* blinker = object->AddComponent<framework::RendererBlinker>();
  blinker->rendererComponent = object->AddComponent<engine::MeshRenderer>();
  blinker->StartBlinking();
  framework::StaticInstances::ResetForTests();
  EXPECT_NO_THROW(blinker->SetEnabled(false));
  EXPECT_FALSE(blinker->IsBlinking());
}

}  // namespace
