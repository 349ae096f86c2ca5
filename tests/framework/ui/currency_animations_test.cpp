/*
 * Plays the flying-currency animator and the particle-collecting effect frame by frame and checks
 * icon counts, positions, callbacks and progress at chosen moments. The animator tests share a
 * scene in which icons leave a reward rectangle, cross a target that covers the canvas, and end on
 * a counter. The particle tests build each effect with a factory whose subscriptions write into
 * fixture fields, so those records build up until a test clears them. Time advances only through
 * the frame calls, so the expected moments come from counting frames at 1/60 s unless a test
 * passes its own step.
 */
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "framework/ui/currency_animator.h"
#include "framework/ui/currency_collect_particles_animator.h"
#include "tests/framework/ui/widgets_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using framework::CurrencyAnimator;
using framework::CurrencyCollectParticlesAnimator;

class CurrencyAnimatorTest : public test::WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    engine::Canvas& canvas = MakeCanvas();
    // Zero size with anchors from 0 to 1 stretches the target over the canvas, so positions
    // relative to it equal canvas positions. The tests rely on this when they expect icons at
    // (-300, -500) and (300, 800).
    target = &test::MakeRect(canvas, "Flights", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    start = &test::MakeRect(canvas, "Reward", {-300, -500}, {100, 100});
    finish = &test::MakeRect(canvas, "Counter", {300, 800}, {120, 60});
    animator = canvas.gameObject().AddComponent<CurrencyAnimator>();
    animator->targetObject = target;
    animator->CurrencyStart = start;
    animator->CurrencyFinish = finish;
    animator->CurrencyAnimationDuration = 0.3f;
    animator->CurrencySpawnRadius = 50.0f;
    Frame();
  }
  // Counts the target's children whether active or not, so icons resting in the pool are included.
  // A burst that made new icons instead of reusing pooled ones would raise this number.
  size_t Icons() const { return target->transform().children().size(); }

  engine::RectTransform* target = nullptr;
  engine::RectTransform* start = nullptr;
  engine::RectTransform* finish = nullptr;
  CurrencyAnimator* animator = nullptr;
};

TEST_F(CurrencyAnimatorTest, NoIconsForZeroOrNegativeCounts) {
  int delivered = 0;
  for (int count : {0, -1, -12}) animator->PlayCurrency(count, [&delivered] { ++delivered; });
  // One second is well past the 0.3 s flight, so a late icon or callback would still be caught.
  Frames(60);
  EXPECT_EQ(0u, Icons());
  EXPECT_EQ(0, delivered);
}

TEST_F(CurrencyAnimatorTest, TwelveIconsFlyToTheCounterLandInThePoolAndAreReused) {
  EXPECT_LT((CurrencyAnimator::PositionRelative(*finish, *target) - Vector2{300, 800}).Magnitude(), 1e-3f);
  int delivered = 0;
  animator->PlayCurrency(12, [&delivered] { ++delivered; });
  ASSERT_EQ(12u, Icons());
  for (engine::Transform* icon : target->transform().children()) {
    auto* rect = icon->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_LT((rect->anchoredPosition() - Vector2{-300, -500}).Magnitude(), 1e-3f) << "every icon starts on the reward";
    EXPECT_EQ(Vector2(100, 100), rect->sizeDelta());
    EXPECT_FALSE(icon->gameObject().GetComponent<engine::Image>()->raycastTarget()) << "icons never take a touch";
  }
  // 52 frames are about 0.87 s against a duration of 0.3 s, so the burst is over and the callback
  // has run once for each icon.
  Frames(52);
  EXPECT_EQ(12, delivered);
  EXPECT_EQ(12u, animator->pooledImageCount());
  for (engine::Transform* icon : target->transform().children()) {
    EXPECT_FALSE(icon->gameObject().activeSelf());
    const Vector2 at = icon->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    EXPECT_LT((at - Vector2{300, 800}).Magnitude(), 1e-2f) << "landed on the counter";
  }

  animator->PlayCurrency(12);
  EXPECT_EQ(12u, Icons()) << "the second burst reuses the pool";
  EXPECT_EQ(0u, animator->pooledImageCount());
  Frames(40);
  EXPECT_EQ(12, delivered) << "the default callback does nothing";
  EXPECT_EQ(12u, animator->pooledImageCount());
}

TEST_F(CurrencyAnimatorTest, FlyingCoinsLeaveTheRacesRandomSequenceAlone) {
  // Seeding with 7 twice gives the same first value both times. If the animator drew even one
  // number from this shared generator, the value read after the flight would be a later one in the
  // sequence.
  engine::Random::Seed(7);
  const float expected = engine::Random::Value();
  engine::Random::Seed(7);
  animator->PlayCurrency(12);
  Frames(60);
  EXPECT_EQ(expected, engine::Random::Value());
  // The generator is shared static state, so the fixed seed would otherwise carry over into
  // whatever runs next.
  engine::Random::Reseed();
}

TEST_F(CurrencyAnimatorTest, TheFinishPunchesItsSizeAndRestartsOnlyWhenDone) {
  const Vector2 size = finish->sizeDelta();
  animator->CurrencyFinishAnimation();
  Frames(3);
  // The width starts at 120, so three frames into the punch it has to be above 180.
  EXPECT_GT(finish->sizeDelta().x, size.x * 1.5f);
  animator->CurrencyFinishAnimation();  // still playing: ignored
  Frames(20);
  // The comparison is exact: the punch must put back the stored size, since even a small leftover
  // would add up over repeated punches.
  EXPECT_EQ(size, finish->sizeDelta());
  animator->CurrencyFinishAnimation();
  Frames(3);
  EXPECT_GT(finish->sizeDelta().x, size.x * 1.5f) << "restarted from its start";
  Frames(20);
  EXPECT_EQ(size, finish->sizeDelta());
}

class CollectParticlesTest : public test::WidgetsTest {
 protected:
  // Builds an effect whose particles move only by its own pull: the system's emission is off and
  // start speed is zero. With a 2 s life, the pull begins at 0.5 of it (1 s after birth) and the
  // particle arrives at 0.7 (1.4 s). Each call repoints the fixture's system field at the new
  // object but leaves the recorded progress and completion count as they were.
  CurrencyCollectParticlesAnimator& MakeEffect(int particles, float spawnTime) {
    auto* object = engine::GameObject::Create("Collect");
    system = object->AddComponent<engine::ParticleSystem>();
    system->main().playOnAwake = false;
    system->main().startLifetime = 2.0f;
    system->main().startSpeed = 0.0f;
    system->emission().enabled = false;
    auto* effect = object->AddComponent<CurrencyCollectParticlesAnimator>();
    effect->m_ParticleSystem = system;
    effect->particlesToSpawnNumber = particles;
    effect->spawnTime = spawnTime;
    effect->magnetingStartNormalizedTime = 0.5f;
    effect->positionOverTimeCurve = engine::AnimationCurve::Linear(0.5f, 0.0f, 0.7f, 1.0f);  // on the target from 0.7 of a life
    effect->AnimationProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
    effect->AnimationCompleted.Subscribe([this] {
      ++completed;
      // Read inside the callback, because a count taken after the frames have run could not show
      // whether particles were still alive when completion was raised.
      particlesAtCompletion = system->particleCount();
    });
    return *effect;
  }

  engine::ParticleSystem* system = nullptr;
  std::vector<float> progress;
  int completed = 0;
  // Starts at -1 so that a completion that never came cannot pass for one with zero particles.
  int particlesAtCompletion = -1;
};

TEST_F(CollectParticlesTest, TenParticlesSpreadOverASecondOrTheRestAtOnceOnSlowFrames) {
  struct Case {
    float frame;
    int framesToAllTen;
  };
  // Both cases end just after the 1 s spawn time: 61 frames of 1/60 s make 1.017 s and three of
  // 0.35 s make 1.05 s. The first particle lives 2 s, so all ten are alive together at that point.
  for (const Case c : {Case{1.0f / 60.0f, 61}, Case{0.35f, 3}}) {
    CurrencyCollectParticlesAnimator& effect = MakeEffect(10, 1.0f);
    effect.PlayEffect({0, 0, 0}, {100, 0, 0});
    EXPECT_EQ(1, system->particleCount()) << "one at once";
    int previous = 1;
    for (int i = 1; i <= c.framesToAllTen; ++i) {
      Frame(c.frame);
      EXPECT_GE(system->particleCount(), previous);
      previous = system->particleCount();
      // Checked only in the fast case, at frame 30 (0.5 s), because three slow frames have no
      // useful midpoint.
      if (i == c.framesToAllTen / 2 && c.framesToAllTen > 10) {
        EXPECT_NEAR(5, system->particleCount(), 1) << "halfway";
      }
    }
    EXPECT_EQ(10, system->particleCount()) << c.frame;
    Frames(30, c.frame);
    EXPECT_LE(system->particleCount(), 10) << "never more than asked";
    engine::Destroy(&effect.gameObject());
    Frame();
  }
}

TEST_F(CollectParticlesTest, ProgressReachesExactlyOneAndCompletionWaitsForTheLastParticle) {
  CurrencyCollectParticlesAnimator& effect = MakeEffect(10, 1.0f);
  effect.PlayEffect({0, 0, 0}, {100, 0, 0});
  EXPECT_TRUE(effect.IsAnimationPlaying());
  Frames(162);  // 2.7 s: the last one (born at 1 s) arrived at 2.4 s and lives until 3 s
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(1.0f, progress.back());
  EXPECT_EQ(0, completed);
  EXPECT_GT(system->particleCount(), 0);
  // Strictly greater, so progress is raised only when it has grown and no value is sent twice.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  Frames(120);
  EXPECT_EQ(1, completed);
  EXPECT_EQ(0, particlesAtCompletion);
  EXPECT_FALSE(effect.IsAnimationPlaying());
  EXPECT_TRUE(effect.CanBeRemovedFromUpdate());
  EXPECT_EQ(1.0f, progress.back());
}

TEST_F(CollectParticlesTest, PulledParticlesEndOnTheTarget) {
  CurrencyCollectParticlesAnimator& effect = MakeEffect(3, 0.1f);
  effect.PlayEffect({10, 20, 0}, {100, 0, 0});
  Frames(116);  // about 1.93 s: near the end of their lives
  // The first particle dies at 2 s, so at 1.93 s all three can still be alive. Only the first
  // count entries of the buffer are filled, which is why the loop stops there.
  std::vector<engine::Particle> live(3);
  const int count = system->GetParticles(live);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) EXPECT_LT((live[static_cast<size_t>(i)].position - Vector3{100, 0, 0}).Magnitude(), 1e-3f);
}

TEST_F(CollectParticlesTest, NoParticlesToSpawnIsLoggedAndTakenAsOne) {
  for (int particles : {0, -4}) {
    // The log and the fixture's records outlast each pass, so without clearing them the second
    // count would be judged on the first one's results.
    log.Clear();
    progress.clear();
    completed = 0;
    CurrencyCollectParticlesAnimator& effect = MakeEffect(particles, 1.0f);
    effect.PlayEffect({0, 0, 0}, {100, 0, 0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Particles number must be greater than 0"));
    EXPECT_EQ(1, system->particleCount());
    Frames(200);
    // With a single particle, its arrival is the whole progress, so exactly one value of 1 is
    // raised.
    EXPECT_EQ(std::vector<float>{1.0f}, progress) << particles;
    EXPECT_EQ(1, completed);
    engine::Destroy(&effect.gameObject());
    Frame();
  }
}

}  // namespace
