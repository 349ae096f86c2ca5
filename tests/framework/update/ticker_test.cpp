/*
 * Runs engine frames and checks which update layers are walked, in what order and with which
 * delta, under time scaling, pausing and exceptions. Tests put probes into layers through the
 * framework's free functions, advance time with Frame or Frames, and then read the shared log or
 * the probes' own counters. Later tests turn to the layer manager, to objects that carry a
 * registered flag, and to components whose enabled state decides whether they are ticked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "framework/update/base_updatable.h"
#include "tests/framework/framework_test.h"
#include "tests/framework/update/probe.h"

namespace {

using framework::EUpdateLayer;
using test::Probe;
using test::TickLog;

class Ticker : public test::FrameworkTest {
 protected:
  TickLog log;
};

TEST_F(Ticker, EveryLayerGetsOneWalkPerPassInOrderWithItsDelta) {
  // The settings keep the three clocks apart, so a layer fed from the wrong one is noticed: 0.02
  // for the fixed step, 0.08 * 0.5 = 0.04 scaled and 0.08 unscaled.
  engine::Time::SetFixedDeltaTime(0.02f);
  engine::Time::SetTimeScale(0.5f);
  Probe late{"LateUpdate", log}, unscaled{"UnscaledTime", log}, physics{"Physics", log};
  Probe common{"Common", log}, gameplay{"Gameplay", log}, sounds{"Sounds", log};
  // Added in an order unlike the pass order.
  framework::AddToUpdate(EUpdateLayer::LateUpdate, &late);
  framework::AddToUpdate(EUpdateLayer::Sounds, &sounds);
  framework::AddToUpdate(EUpdateLayer::UnscaledTime, &unscaled);
  framework::AddToUpdate(EUpdateLayer::Gameplay, &gameplay);
  framework::AddToUpdate(EUpdateLayer::Physics, &physics);
  framework::AddToUpdate(EUpdateLayer::Common, &common);

  Frame(0.08f);  // scaled 0.04: two physics steps
  EXPECT_EQ(log.Joined(), "Physics Physics Common Gameplay Sounds UnscaledTime LateUpdate");
  EXPECT_FLOAT_EQ(physics.lastDelta, 0.02f);
  EXPECT_FLOAT_EQ(common.lastDelta, 0.04f);
  EXPECT_FLOAT_EQ(sounds.lastDelta, 0.04f);
  EXPECT_FLOAT_EQ(unscaled.lastDelta, 0.08f);
  EXPECT_FLOAT_EQ(late.lastDelta, 0.04f);
}

TEST_F(Ticker, LayersFollowTheirTableOfPasses) {
  using framework::EUpdateType;
  using framework::UpdateLayerPropertiesAttribute;
  const struct {
    EUpdateLayer layer;
    EUpdateType type;
  } cases[] = {{EUpdateLayer::Common, EUpdateType::Regular},         {EUpdateLayer::Animations, EUpdateType::Regular},
               {EUpdateLayer::Physics, EUpdateType::Physics},        {EUpdateLayer::UnscaledTime, EUpdateType::UnscaledTime},
               {EUpdateLayer::LateUpdate, EUpdateType::LateUpdate}};
  for (const auto& c : cases) {
    const auto* props = framework::GetAttributeFromEnumValue<UpdateLayerPropertiesAttribute>(c.layer);
    // A layer without the attribute yields null and counts as Regular, so an absent attribute and
    // an explicit Regular both satisfy the first rows.
    EXPECT_EQ(props != nullptr ? props->updateType : EUpdateType::Regular, c.type);
  }
}

TEST_F(Ticker, TimeScaleZeroStopsScaledLayersButNotUnscaledTime) {
  Probe gameplay{"g", log}, physics{"p", log}, unscaled{"u", log};
  framework::AddToUpdate(EUpdateLayer::Gameplay, &gameplay);
  framework::AddToUpdate(EUpdateLayer::Physics, &physics);
  framework::AddToUpdate(EUpdateLayer::UnscaledTime, &unscaled);
  engine::Time::SetTimeScale(0.0f);
  Frames(3, 0.1f);
  // The summed delta is checked and not the number of ticks, so a walk with a delta of 0 is
  // allowed here. Physics must not tick at all, because no scaled time builds up to a fixed step.
  EXPECT_FLOAT_EQ(gameplay.totalDelta, 0.0f);
  EXPECT_EQ(physics.count, 0);
  EXPECT_NEAR(unscaled.totalDelta, 0.3f, 1e-6f);
}

TEST_F(Ticker, PausedTickerWalksNothingAndResumeRestoresTheFirstSavedTimeScale) {
  Probe common{"c", log}, late{"l", log}, physics{"p", log};
  framework::AddToUpdate(EUpdateLayer::Common, &common);
  framework::AddToUpdate(EUpdateLayer::LateUpdate, &late);
  framework::AddToUpdate(EUpdateLayer::Physics, &physics);
  engine::Time::SetTimeScale(0.75f);
  // The first Pause saves 0.75. The scale is then changed to 0.25 and Pause is called again, which
  // must not overwrite the saved value, so Resume brings back 0.75.
  ticker->Pause();
  engine::Time::SetTimeScale(0.25f);
  ticker->Pause();
  Frames(2, 0.1f);
  EXPECT_TRUE(log.ticks.empty());
  ticker->Resume();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.75f);
  Frame(0.1f);
  EXPECT_EQ(common.count, 1);
  EXPECT_EQ(late.count, 1);
}

TEST_F(Ticker, PausedLayerLosesTheTimeThatPasses) {
  Probe p{"p", log};
  framework::AddToUpdate(EUpdateLayer::Gameplay, &p);
  // Three frames of 0.1 go by while the layer is paused and are not made up later: after Resume
  // the probe gets one tick of 0.1, not a total of 0.4.
  framework::UpdateLayersManager::Instance()->PauseLayer(EUpdateLayer::Gameplay);
  Frames(3, 0.1f);
  framework::UpdateLayersManager::Instance()->ResumeLayer(EUpdateLayer::Gameplay);
  Frame(0.1f);
  EXPECT_EQ(p.count, 1);
  EXPECT_NEAR(p.totalDelta, 0.1f, 1e-6f);
}

TEST_F(Ticker, ExceptionEndsThatPassOnlyAndTheNextFrameRunsNormally) {
  Probe common{"Common", log}, effects{"Effects", log}, unscaled{"UnscaledTime", log}, late{"LateUpdate", log};
  framework::AddToUpdate(EUpdateLayer::Common, &common);
  framework::AddToUpdate(EUpdateLayer::Effects, &effects);
  framework::AddToUpdate(EUpdateLayer::UnscaledTime, &unscaled);
  framework::AddToUpdate(EUpdateLayer::LateUpdate, &late);
  common.onTick = [&] {
    // The probe raises count before it runs the action, so this throws in the first frame only.
    // Effects and UnscaledTime come after Common in the same pass and lose that frame, while the
    // second frame reaches all four.
    if (common.count == 1) throw std::runtime_error("boom");
  };
  Frame();
  EXPECT_EQ(log.Joined(), "Common LateUpdate");  // the per-frame pass ended; the late pass ran
  log.ticks.clear();
  Frame();
  EXPECT_EQ(log.Joined(), "Common Effects UnscaledTime LateUpdate");
}

TEST_F(Ticker, CommonSeesTheFrameBeforeGameplay) {
  Probe common{"c", log}, gameplay{"g", log};
  framework::AddToUpdate(EUpdateLayer::Gameplay, &gameplay);
  framework::AddToUpdate(EUpdateLayer::Common, &common);
  Frame();
  EXPECT_EQ(log.Joined(), "c g");
}

TEST_F(Ticker, ManagerIsMadeOnceAndRejectsValuesThatAreNoLayer) {
  auto& manager = *framework::UpdateLayersManager::Instance();
  // With a manager already in place, Create hands back the existing one instead of building a
  // second.
  EXPECT_EQ(&framework::UpdateLayersManager::Create(*ticker), &manager);
  EXPECT_THROW(manager.GetUpdaterForLayer(static_cast<EUpdateLayer>(9)), std::out_of_range);
  EXPECT_THROW(manager.GetUpdaterForLayer(static_cast<EUpdateLayer>(-1)), std::out_of_range);
  EXPECT_EQ(ticker->gameObject().name(), "UpdatesSystem");
}

TEST(UpdateLayersBeforeCreate, ExtensionsFailOnTheMissingManager) {
  engine::Engine engine;
  // This test does not use the Ticker fixture and resets the static instances, so there is no
  // manager when AddToUpdate looks for one.
  framework::StaticInstances::ResetForTests();
  TickLog log;
  Probe p{"p", log};
  EXPECT_THROW(framework::AddToUpdate(EUpdateLayer::Common, &p), engine::NullReferenceError);
}

// Carries the registered flag that the free functions read and set. It never asks to be removed,
// so a walk has no reason to drop it.
struct Registerable : framework::IRegisterableUpdatable {
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float) override {}
  bool IsRegistered() const override { return registered; }
  void SetIsRegistered(bool r) override { registered = r; }
  bool registered = false;
};

TEST_F(Ticker, RegisterableObjectJoinsOneLayerAndKeepsItsFlagWhenDroppedByTheLayer) {
  Registerable r;
  framework::AddToUpdate(r, EUpdateLayer::Gameplay);
  // The flag on the object decides whether an add goes through, not what the layers hold, so this
  // call leaves Physics unchanged.
  framework::AddToUpdate(r, EUpdateLayer::Physics);  // already registered: ignored
  EXPECT_TRUE(r.registered);
  EXPECT_FALSE(framework::GetUpdater(EUpdateLayer::Physics).Contains(&r));
  // Emptying the layer does not touch the flag. The object is now in no layer and still counts as
  // registered, so the next add is refused.
  framework::UpdateLayersManager::Instance()->ClearLayer(EUpdateLayer::Gameplay);
  EXPECT_TRUE(r.registered);
  framework::AddToUpdate(r, EUpdateLayer::Gameplay);  // still flagged: stays out
  EXPECT_FALSE(framework::GetUpdater(EUpdateLayer::Gameplay).Contains(&r));
  // Clears the flag even though the layer no longer holds the object; only after this does adding
  // work again.
  framework::RemoveFromUpdate(r, EUpdateLayer::Gameplay);
  EXPECT_FALSE(r.registered);
  framework::AddToUpdate(r, EUpdateLayer::Gameplay);
  EXPECT_TRUE(framework::GetUpdater(EUpdateLayer::Gameplay).Contains(&r));
}

class Spinner : public framework::BaseUpdatable {
 public:
  int ticks = 0;
  void UpdateObject(float) override { ++ticks; }

 protected:
  // Names the layer that the base class uses for this component, so the tests never add a Spinner
  // to Gameplay themselves.
  framework::BaseUpdateSystem& UpdateSystem() override { return framework::GetUpdater(EUpdateLayer::Gameplay); }
};

TEST_F(Ticker, BaseUpdatableTicksWhileEnabledAndDestroyedComponentsLeaveAtOnce) {
  auto* object = engine::GameObject::Create("spinner");
  auto* spinner = object->AddComponent<Spinner>();
  Frame();
  EXPECT_EQ(spinner->ticks, 1);
  // Disabling stops the ticks, so the count stays at 1 over the next frame; enabling resumes them
  // without a new AddToUpdate call.
  spinner->SetEnabled(false);
  Frame();
  EXPECT_EQ(spinner->ticks, 1);
  spinner->SetEnabled(true);
  Frame();
  EXPECT_EQ(spinner->ticks, 2);

  // A component joined by hand and then destroyed is dropped by the next walk, not ticked.
  auto* other = engine::GameObject::Create("other")->AddComponent<Spinner>();
  // Stops the component's own updating in Gameplay first, so that the entry made by hand in Common
  // is the one under test when its object is destroyed.
  other->SetEnabled(false);
  framework::AddToUpdate(EUpdateLayer::Common, other);
  engine::Destroy(&other->gameObject());
  Frame();
  EXPECT_FALSE(framework::GetUpdater(EUpdateLayer::Common).Contains(other));
  EXPECT_EQ(framework::GetUpdater(EUpdateLayer::Common).count(), 0u);
}

}  // namespace
