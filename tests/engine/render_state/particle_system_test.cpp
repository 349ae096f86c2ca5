/*
 * Runs a ParticleSystem through simulated frames and checks how many particles live, whether it
 * plays or emits, and whether it allocates. Tests of playback take a system from MakeSystem,
 * advance it in 0.1 s steps and read it back, so the expected counts follow from rate x elapsed
 * time, held down by maxParticles. The heap tests build their own systems, because there the cap
 * has to be known before the first play. Allocation counts are differences around the measured
 * frames, so setup must come before the first reading.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "tests/support/allocations/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::ParticleSystem;

// Step and rate are chosen together: 10 a second x 0.1 s is one birth a frame, so frames can be
// read as particles until the first deaths after about ten.
class ParticleSystemTest : public test::EngineTest {
 protected:
  static constexpr float kStep = 0.1f;

  // Ten particles a second, each living one second.
  ParticleSystem& MakeSystem(const char* name = "Sparks", engine::Transform* parent = nullptr) {
    // The component is added with its defaults and set up before a frame has run, so the first
    // birth already uses this rate and lifetime.
    auto* system = engine::GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    system->main().startLifetime = 1.0f;
    system->emission().rateOverTime = 10.0f;
    return *system;
  }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRateUpToTheCap) {
  ParticleSystem& system = MakeSystem();
  EXPECT_TRUE(system.isPlaying());
  EXPECT_TRUE(system.isEmitting());
  Frames(5, kStep);
  EXPECT_EQ(5, system.particleCount());
  Frames(20, kStep);
  // At one second births and deaths meet in the same frame, and steps of 0.1f do not add up
  // exactly, hence the tolerance of one.
  EXPECT_NEAR(10, system.particleCount(), 1) << "births and deaths balance at rate x lifetime";

  system.main().maxParticles = 3;
  // About ten particles are alive here, more than the new cap, so they are cleared first. The ten
  // frames that follow would give ten births; the count of 3 then comes from the cap alone.
  system.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  system.Play();
  Frames(10, kStep);
  EXPECT_EQ(3, system.particleCount());
}

TEST_F(ParticleSystemTest, StopEmittingLetsLiveParticlesFinishThenStopsAndAppliesTheStopAction) {
  ParticleSystem& system = MakeSystem();
  system.main().stopAction = engine::ParticleSystemStopAction::Disable;
  Frames(5, kStep);
  system.Stop();
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying()) << "alive while particles remain";

  Frames(3, kStep);
  EXPECT_EQ(5, system.particleCount()) << "no new ones, none dead yet";
  // Eleven frames after the start the earliest births have outlived their second, while the last
  // one, from the fifth frame, has not: the count lies strictly between 0 and 5.
  Frames(3, kStep);
  EXPECT_GT(5, system.particleCount());
  EXPECT_LT(0, system.particleCount());
  EXPECT_TRUE(system.gameObject().activeSelf());

  // The stop action waits for the last death, not for Stop: the object was still active above and
  // is disabled only now.
  Frames(10, kStep);
  EXPECT_EQ(0, system.particleCount());
  EXPECT_FALSE(system.isPlaying());
  EXPECT_FALSE(system.gameObject().activeSelf());
}

TEST_F(ParticleSystemTest, StopWithClearEndsAtOnceAndPlayReachesChildren) {
  ParticleSystem& parent = MakeSystem("Exhaust");
  ParticleSystem& child = MakeSystem("Smoke", &parent.transform());
  ParticleSystem& grandchild = MakeSystem("Soot", &child.transform());
  Frames(3, kStep);
  ASSERT_EQ(3, grandchild.particleCount());

  // Passing true carries the stop down the whole subtree, so the grandchild is checked as well as
  // the direct child.
  parent.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  for (ParticleSystem* system : {&parent, &child, &grandchild}) {
    EXPECT_EQ(0, system->particleCount());
    EXPECT_FALSE(system->isPlaying());
  }
  // Play(false) starts the parent alone; Play without an argument reaches down to the grandchild.
  parent.Play(false);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_FALSE(grandchild.isPlaying());
  parent.Play();
  EXPECT_TRUE(grandchild.isEmitting());

  child.Stop();  // a stopping system starts emitting again when played
  child.Play();
  EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticleSystemTest, OneShotSystemEmitsForItsDurationAndParticlesRoundTripAsData) {
  ParticleSystem& system = MakeSystem();
  // 10 a second for 0.3 s makes three particles. The other three of the six frames add none, and
  // the one-second lifetime keeps the system playing after emission has ended.
  system.main().loop = false;
  system.main().duration = 0.3f;
  system.main().startSpeed = 2.0f;
  system.Play();
  Frames(6, kStep);
  EXPECT_FALSE(system.isEmitting());
  EXPECT_TRUE(system.isPlaying());
  ASSERT_EQ(3, system.particleCount());

  // The buffer is larger than needed; the returned count says how many entries were filled.
  std::array<engine::Particle, 8> buffer{};
  ASSERT_EQ(3, system.GetParticles(buffer));
  EXPECT_NE(buffer[0].randomSeed, buffer[1].randomSeed);
  EXPECT_GT(buffer[0].position.z, buffer[2].position.z) << "the oldest moved furthest along forward";
  EXPECT_FLOAT_EQ(2.0f, buffer[0].velocity.z);

  buffer[1].position = {7.0f, 7.0f, 7.0f};
  buffer[2].remainingLifetime = 0.0f;
  system.SetParticles(buffer, 3);
  // A frame of zero length removes the particle with no lifetime left but moves nothing, so the
  // position written above can be compared exactly.
  Frame(0.0f);
  ASSERT_EQ(2, system.GetParticles(buffer));
  EXPECT_EQ(engine::Vector3(7.0f, 7.0f, 7.0f), buffer[1].position);

  // Emit works on a stopped system too.
  system.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  system.Emit(4);
  EXPECT_EQ(4, system.particleCount());
  EXPECT_FALSE(system.isPlaying());
}

// A crash effect waits on an inactive object and first plays mid-race: its particles need no heap.
TEST_F(ParticleSystemTest, FirstPlayOfAnEffectMadeInactiveAllocatesNothing) {
  engine::GameObject* effect = engine::GameObject::Create("Explosion", nullptr, false);
  ParticleSystem& system = *effect->AddComponent<ParticleSystem>();
  system.main().playOnAwake = false;
  system.main().maxParticles = 40;
  system.emission().rateOverTime = 100.0f;
  effect->SetActive(true);
  // Activation and one idle frame pass before the counter is read, so only Play and the emission
  // after it are measured.
  Frame(kStep);
  const int64_t before = test::AllocationCount();
  system.Play();
  // 100 a second for 0.5 s asks for 50 births, so the system runs into its cap of 40 while being
  // measured.
  Frames(5, kStep);
  EXPECT_EQ(0, test::AllocationCount() - before);
  EXPECT_EQ(40, system.particleCount());
}

// A burst of a few particles is made with its cap: it plays up to it heap-free from the start.
TEST_F(ParticleSystemTest, ASystemMadeWithACapHoldsRoomForItFromTheStart) {
  auto* system = engine::GameObject::Create("Burst")->AddComponent<ParticleSystem>(8);
  system->main().startLifetime = 1.0f;
  system->emission().rateOverTime = 10.0f;
  EXPECT_EQ(8, system->main().maxParticles);
  const int64_t before = test::AllocationCount();
  // No Play is needed, as a system plays on awake by default. Ten births are due and the cap stops
  // them at 8.
  Frames(10, kStep);
  EXPECT_EQ(0, test::AllocationCount() - before);
  EXPECT_EQ(8, system->particleCount());
  // A negative cap must give a usable, empty system.
  EXPECT_EQ(0, engine::GameObject::Create("Empty")->AddComponent<ParticleSystem>(-1)->particleCount());
}

}  // namespace
