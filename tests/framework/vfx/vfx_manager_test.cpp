// The effects manager: pooled instances per name, their end by themselves, following a target and
// the missing template.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "framework/vfx/base_animation_vfx.h"
#include "framework/vfx/particles_vfx.h"
#include "framework/vfx/vfx_manager.h"
#include "tests/framework/framework_test.h"

namespace test {
namespace {

// Gives each test a manager and two effect templates that end differently: the sparks run out by
// themselves, while the flash stays until it is stopped or told that its animation is over.
class VFXManagerTest : public FrameworkTest {
 protected:
  VFXManagerTest() {
    framework::RegisterVFXComponents();
    // Emission lasts 0.1 s and a particle lives 0.2 s, so without a loop the effect is over after
    // about 0.3 s. The tests choose their frame counts around that length.
    engine::Template::RegisterBuilder("VFX/TestSparks", [](engine::GameObject& root) {
      auto* system = root.AddComponent<engine::ParticleSystem>();
      system->main().loop = false;
      system->main().duration = 0.1f;
      system->main().startLifetime = 0.2f;
      system->emission().rateOverTime = 100.0f;
      root.AddComponent<framework::ParticlesVFX>();
    });
    engine::Template::RegisterBuilder("VFX/TestFlash", [](engine::GameObject& root) {
      root.AddComponent<framework::BaseAnimationVFX>();
    });
    framework::VFXManager::Create(GetUpdater(framework::EUpdateLayer::Effects));
  }
  // As a member it is constructed before the constructor body runs, so the store is there when the
  // manager is created.
  engine::ResourceStore store;
  framework::VFXManager& vfx() { return *framework::VFXManager::Instance(); }
  static framework::BaseUpdateSystem& GetUpdater(framework::EUpdateLayer layer) { return framework::GetUpdater(layer); }
};

TEST_F(VFXManagerTest, PoolsInstancesPerNameAndReusesTheFinishedOnes) {
  // Asking for an instance does not start it, so it is still free and the first play takes it.
  auto* first = dynamic_cast<framework::ParticlesVFX*>(vfx().GetEffectInstance("TestSparks"));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->gameObject().activeSelf());  // instances start inactive
  EXPECT_EQ(vfx().PlayEffect("TestSparks", {1, 2, 3}, engine::Quaternion::identity), first);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(first->transform().position(), engine::Vector3(1, 2, 3));
  Frames(1, 0.02f);
  // One frame in, the first effect is still emitting and cannot be taken, so a second instance is
  // made.
  framework::IVFXStopHandler* second = vfx().PlayEffect("TestSparks", {}, engine::Quaternion::identity);
  EXPECT_NE(second, first);
  EXPECT_EQ(vfx().InstanceCount("TestSparks"), 2);
  // 40 steps of 0.02 give 0.8 s, well past the 0.3 s that an effect lasts.
  Frames(40, 0.02f);  // both emitted for 0.1 s and their particles lived 0.2 s
  EXPECT_FALSE(first->gameObject().activeSelf());
  // Both are free by now; the earlier one is handed out and the count stays at 2.
  EXPECT_EQ(vfx().PlayEffect("TestSparks", {}, engine::Quaternion::identity), first);
  EXPECT_EQ(vfx().InstanceCount("TestSparks"), 2);
}

TEST_F(VFXManagerTest, StoppedParticlesStayBusyWhileParticlesLive) {
  // The handler is first cast down to BaseVFX, which holds only because this template exists; the
  // dynamic cast then checks the concrete type.
  auto* effect = dynamic_cast<framework::ParticlesVFX*>(
      static_cast<framework::BaseVFX*>(vfx().PlayEffect("TestSparks", {}, engine::Quaternion::identity)));
  ASSERT_NE(effect, nullptr);
  // Lets some particles appear, so that there are live ones left when the effect is stopped.
  Frames(2, 0.02f);
  effect->Stop();
  EXPECT_GT(effect->m_ParticleSystem->particleCount(), 0);
  EXPECT_FALSE(effect->CanBeUsed());
  // 0.4 s is longer than the 0.2 s a particle lives, so the last one is gone and the instance is
  // free.
  Frames(20, 0.02f);
  EXPECT_TRUE(effect->CanBeUsed());
}

TEST_F(VFXManagerTest, AnimationEffectShowsAgainAfterItsEndEvent) {
  auto* flash = static_cast<framework::BaseAnimationVFX*>(
      static_cast<framework::BaseVFX*>(vfx().PlayEffect("TestFlash", {}, engine::Quaternion::identity)));
  EXPECT_TRUE(flash->gameObject().activeSelf());
  // Called by hand in place of the animation's event; the instance is free at once, without a
  // frame passing.
  flash->OnAnimationCompletedAnimatorCallback();
  EXPECT_TRUE(flash->CanBeUsed());
  EXPECT_EQ(vfx().PlayEffect("TestFlash", {}, engine::Quaternion::identity), flash);
  EXPECT_TRUE(flash->gameObject().activeSelf());
}

TEST_F(VFXManagerTest, FollowsItsTargetAndKeepsFollowingWithoutNewParameters) {
  engine::GameObject* car = engine::GameObject::Create("Car");
  // The offset is added to the target's position: a car at (10, 0, 0) puts the effect at (10, 1,
  // 0).
  auto follow = std::make_shared<framework::FollowTransformParameters>(&car->transform(), engine::Vector3(0, 1, 0));
  auto* flash = static_cast<framework::BaseVFX*>(vfx().PlayEffect("TestFlash", {}, engine::Quaternion::identity, follow));
  car->transform().SetPosition({10, 0, 0});
  // The effect is moved during the frame, so one has to run after the car has moved.
  Frames(1, 0.02f);
  EXPECT_EQ(flash->transform().position(), engine::Vector3(10, 1, 0));
  flash->Stop();
  // Played again without parameters, the reused instance keeps the earlier target and offset,
  // which is why it ends at (20, 1, 0) and not at the position given here.
  EXPECT_EQ(vfx().PlayEffect("TestFlash", {}, engine::Quaternion::identity), flash);
  car->transform().SetPosition({20, 0, 0});
  Frames(1, 0.02f);
  EXPECT_EQ(flash->transform().position(), engine::Vector3(20, 1, 0));
  // Once its target is destroyed the effect stays at the last position it reached.
  engine::Destroy(car);
  Frames(1, 0.02f);
  EXPECT_EQ(flash->transform().position(), engine::Vector3(20, 1, 0));
}

TEST_F(VFXManagerTest, MissingTemplateIsLoggedOncePerNameAndPlaysAsNothing) {
  // Drops whatever the set-up logged, so the counts below start from zero.
  log.Clear();
  for (int i = 0; i < 3; ++i) {
    framework::IVFXStopHandler* handler = vfx().PlayEffect("NoSuchEffect", {}, engine::Quaternion::identity);
    // A missing effect still returns a handler, so callers can call Stop without a null check.
    ASSERT_NE(handler, nullptr);
    handler->Stop();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("VFX/NoSuchEffect"));
  // The error is remembered by name, so another missing name logs its own.
  vfx().PlayEffect("OtherMissing", {}, engine::Quaternion::identity);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// What a level makes ready before its race: plays up to that many at once make nothing new.
TEST_F(VFXManagerTest, PreloadMakesInstancesReadyThatPlaysTake) {
  vfx().Preload("TestSparks", 3);
  EXPECT_EQ(vfx().InstanceCount("TestSparks"), 3);
  vfx().Preload("TestSparks", 2);  // at least that many: none more
  EXPECT_EQ(vfx().InstanceCount("TestSparks"), 3);
  for (int i = 0; i < 3; ++i) {
    vfx().PlayEffect("TestSparks", {}, engine::Quaternion::identity);
    // Three plays take 0.06 s in all, so none has ended before the next starts and each needs its
    // own instance.
    Frames(1, 0.02f);
  }
  EXPECT_EQ(vfx().InstanceCount("TestSparks"), 3);
  log.Clear();
  vfx().Preload("NoSuchEffect", 2);
  // Preload has already reported this name, so playing it adds no second error.
  vfx().PlayEffect("NoSuchEffect", {}, engine::Quaternion::identity);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(VFXManagerTest, CreateTwiceKeepsTheFirstManager) {
  framework::VFXManager* first = framework::VFXManager::Instance();
  // The second call names another update layer, yet the existing manager stays in place.
  framework::VFXManager::Create(GetUpdater(framework::EUpdateLayer::Common));
  EXPECT_EQ(framework::VFXManager::Instance(), first);
}

}  // namespace
}  // namespace test
