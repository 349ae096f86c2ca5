/*
 * Exercises the tween engine from single ease curves up to sequences, callbacks, target lifetime
 * and memory use. Most tests build a tween on a getter and a setter or on a transform, step the
 * engine by chosen times and compare with hand-computed values. Start values are read when a tween
 * first runs, not when it is built, which several expectations depend on. The last test drives the
 * manager directly so that the allocation count covers the tweens alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/anim/tween_manager.h"
#include "engine/anim/tween_sequence.h"
#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "tests/support/allocations/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

class TweenTest : public test::EngineTest {
 protected:
  float value = 0.0f;
  // Both lambdas capture the fixture, so successive tweens work on the same float and each starts
  // from whatever the one before left there.
  Tween FloatTo(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // The loop runs over the enum's numeric values, so InOutBack has to stay the last one; an ease
  // numbered after it would go untested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
    EXPECT_EQ(0.0f, engine::EvaluateEase(static_cast<Ease>(e), 0.0f)) << e;
    EXPECT_EQ(1.0f, engine::EvaluateEase(static_cast<Ease>(e), 1.0f)) << e;
  }
  // OutQuad is 1 - (1 - t)², here 1 - 0.25 = 0.75. InSine is 1 - cos(t·π/2), here 1 - 0.70711 =
  // 0.29289.
  EXPECT_FLOAT_EQ(0.75f, engine::EvaluateEase(Ease::OutQuad, 0.5f));
  EXPECT_NEAR(0.29289f, engine::EvaluateEase(Ease::InSine, 0.5f), 1e-4f);
  EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.8f), 1.0f) << "overshoots";
}

TEST_F(TweenTest, DefaultEaseValuesAtKnownTimesAndOneCompleteCallback) {
  value = 10.0f;
  int completed = 0;
  int updates = 0;
  FloatTo(20.0f, 1.0f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  EXPECT_EQ(10.0f, value) << "nothing before the first frame";
  Frame(0.25f);
  EXPECT_FLOAT_EQ(10.0f + 10.0f * 0.4375f, value);  // OutQuad at 0.25
  Frame(0.25f);
  EXPECT_FLOAT_EQ(17.5f, value);  // OutQuad at 0.5
  // These frames reach 0.75, 1.0 and 1.25 s. The tween completes on the second and is removed,
  // which leaves four updates in all.
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(20.0f, value);
  EXPECT_EQ(1, completed);
  EXPECT_EQ(4, updates) << "the frame past the end does nothing";
  EXPECT_EQ(0, engine::TweenManager::Current().ActiveCount());
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillWithCompleteJumpsToTheEnd) {
  int completed = 0;
  Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frames(2, 0.25f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  // Another 1.5 s would have finished the tween, yet the value stays at the 0.5 reached when it
  // was killed.
  Frames(6, 0.25f);
  EXPECT_FLOAT_EQ(0.5f, value);
  EXPECT_EQ(0, completed);
  t.Kill(true);  // a stale handle does nothing
  EXPECT_EQ(0, completed);

  // This one starts from the 0.5 left behind and is killed early, so the jump to 4 and the single
  // completion can only come from the kill itself.
  Tween u = FloatTo(4.0f, 1.0f).OnComplete([&] { ++completed; });
  Frame(0.1f);
  u.Kill(true);
  EXPECT_FLOAT_EQ(4.0f, value);
  EXPECT_EQ(1, completed);
}

TEST_F(TweenTest, DelayLoopsYoyoUnscaledAndInt) {
  FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2, engine::LoopType::Yoyo);
  Frame(0.25f);
  EXPECT_EQ(0.0f, value);
  // The second quarter second uses up the 0.5 s delay exactly; playback counts from here.
  Frame(0.5f / 2.0f);
  Frame(0.25f);  // 0.25 s past the delay
  EXPECT_FLOAT_EQ(0.25f, value);
  // Adds 0.75 s to the 0.25 s played, which ends the first loop at 1. The next 0.1 s runs
  // backwards to 0.9.
  Frames(3, 0.25f);
  Frame(0.1f);  // 1.1 s played: on the way back
  EXPECT_NEAR(0.9f, value, 1e-4f);

  float unscaled = 0.0f;
  Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime(true);
  int counter = 0;
  Tweens::To([&] { return counter; }, [&](int v) { counter = v; }, 10, 1.0f).SetEase(Ease::Linear);
  // With the scale at zero, only the tween set to unscaled time moves in the next frame.
  engine::Time::SetTimeScale(0.0f);
  Frame(0.26f);
  EXPECT_FLOAT_EQ(0.26f, unscaled);
  EXPECT_EQ(0, counter) << "scaled time stands still";
  // The counter has played nothing so far, so one frame of 0.26 s takes it to 2.6 of 10, and the
  // int tween rounds instead of cutting off.
  engine::Time::SetTimeScale(1.0f);
  Frame(0.26f);
  EXPECT_EQ(3, counter) << "2.6 rounds to 3";
}

TEST_F(TweenTest, SequenceRunsInOrderJoinsCallbacksAndRestarts) {
  std::vector<std::string> log;
  float other = 0.0f;
  Sequence s = Sequence::Create();
  // Timeline: the first tween fills 0 to 0.5 s with the joined one running beside it from 0,
  // "middle" fires at 0.5, the second tween fills 0.5 to 1.0, the interval ends at 1.5 and "end"
  // fires there. Join adds no length because its tween is the shorter.
  s.Append(FloatTo(2.0f, 0.5f).SetEase(Ease::Linear))
      .Join(Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("middle"); })
      .Append(FloatTo(0.0f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("end"); });
  // Without this the sequence would be removed on completion and the Restart below would have
  // nothing to work on.
  s.OnComplete([&] { log.push_back("complete"); }).SetAutoKill(false);
  EXPECT_FLOAT_EQ(1.5f, s.Duration());
  Frame(0.25f);
  EXPECT_FLOAT_EQ(1.0f, value);
  EXPECT_FLOAT_EQ(1.0f, other);
  EXPECT_TRUE(log.empty());
  Frames(2, 0.25f);  // 0.75: the first tween ended at 2, the second started there
  EXPECT_FLOAT_EQ(1.0f, value);
  EXPECT_EQ(std::vector<std::string>{"middle"}, log);
  EXPECT_TRUE(s.IsPlaying());
  // Reaches 1.75 s, past the end, so the last callback and the completion both fall within these
  // frames, in that order.
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(0.0f, value);
  EXPECT_EQ((std::vector<std::string>{"middle", "end", "complete"}), log);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(s.IsActive()) << "kept without auto-kill";

  s.Restart();
  EXPECT_FLOAT_EQ(0.0f, value) << "rewound to the first start value (0 then)";
  value = 5.0f;  // start values are kept from the first run
  // Half of 0 to 2 gives 1. Had the start been read again from the 5 written above, the result
  // would be 3.5.
  Frame(0.25f);
  EXPECT_FLOAT_EQ(1.0f, value);
  // The second run ends at 1.75 s and logs the same three entries again, making six.
  Frames(6, 0.25f);
  EXPECT_EQ(6u, log.size());
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, DestroyedTargetStopsSilentlyAndReleasesCaptures) {
  auto* object = engine::GameObject::Create("Icon");
  // Both completion callbacks hold a copy of this pointer, so its count falls back to 1 only when
  // the two callbacks themselves are destroyed. The tween handles are still in scope then, which
  // shows that a handle does not keep captures alive.
  auto kept = std::make_shared<int>(1);
  int completed = 0;
  Tween t = Tweens::Move(object->transform(), Vector3{10, 0, 0}, 1.0f).OnComplete([kept, &completed] { ++completed; });
  Tween inSequence = Tweens::Scale(object->transform(), 2.0f, 1.0f);
  Sequence s = Sequence::Create();
  // The scale tween now belongs to the sequence, so losing its target has to end the whole
  // sequence.
  s.Append(inSequence).OnComplete([kept] {});
  Frame(0.25f);
  EXPECT_GT(object->transform().position().x, 0.0f);
  engine::Destroy(object);
  Frames(2, 0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(0, completed);
  EXPECT_EQ(1, kept.use_count()) << "nothing of the killed tweens is kept";
  EXPECT_EQ(0, log.Count(engine::LogLevel::Error));
}

TEST_F(TweenTest, PunchReturnsToItsStartAndPunchScaleMovesOut) {
  auto* object = engine::GameObject::Create("Button");
  // Two swings in one second make each 0.5 s long, with peaks at 0.125 s outward and 0.375 s back.
  // The strength fades as 1 - t, giving 1 + 0.5 · 0.875 = 1.4375 and then, at elasticity 0.5, 1 -
  // 0.5 · 0.625 · 0.5 = 0.84375.
  Tweens::PunchScale(object->transform(), Vector3{0.5f, 0.5f, 0.0f}, 1.0f, 2, 0.5f);
  Frame(0.125f);  // the first swing's peak
  EXPECT_NEAR(1.0f + 0.5f * 0.875f, object->transform().localScale().x, 1e-4f);
  Frame(0.25f);  // the first swing back, at half the elasticity
  EXPECT_NEAR(1.0f - 0.5f * 0.625f * 0.5f, object->transform().localScale().x, 1e-4f);
  // Runs to 1.125 s. The comparison is exact because the end must restore the start scale without
  // rounding residue.
  Frames(3, 0.25f);
  EXPECT_EQ(1.0f, object->transform().localScale().x);
  EXPECT_EQ(1.0f, object->transform().localScale().z);
}

TEST_F(TweenTest, AnExceptionInACallbackKillsOnlyThatTween) {
  float other = 0.0f;
  FloatTo(1.0f, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); });
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f);
  Frame(0.05f);
  // A tween that had survived its first exception would throw again here and log a second error.
  Frame(0.1f);
  EXPECT_EQ(1.0f, other);
  EXPECT_EQ(1, log.Count(engine::LogLevel::Error));
}

TEST_F(TweenTest, RunningTweensAndSequencesAllocateNothingPerFrame) {
  auto* object = engine::GameObject::Create("Car");
  // Sized once and not changed again, since the lambdas below keep references to its elements.
  std::vector<float> values(20, 0.0f);
  for (float& v : values)
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 10.0f).SetLoops(-1, engine::LoopType::Yoyo);
  Tweens::Move(object->transform(), Vector3{0, 0, 100}, 10.0f);
  Tweens::PunchScale(object->transform(), Vector3{1, 1, 1}, 10.0f);
  Sequence s = Sequence::Create();
  s.Append(FloatTo(5.0f, 2.0f)).AppendInterval(1.0f).Append(FloatTo(0.0f, 2.0f)).SetLoops(-1);
  engine::TweenManager& manager = engine::TweenManager::Current();
  manager.Tick(0.01f, 0.01f);  // first steps read the start values
  const int64_t before = test::AllocationCount();
  // About 6.7 s in total: less than the 10 s tweens need to end, but more than the sequence's 5 s,
  // so its loop restart is covered too.
  for (int i = 0; i < 600; ++i) manager.Tick(1.0f / 90.0f, 1.0f / 90.0f);
  EXPECT_EQ(before, test::AllocationCount());
  // Twenty floats, the move, the punch and the sequence. Tweens inside a sequence are not counted
  // on their own.
  EXPECT_EQ(23, manager.ActiveCount());
}

}  // namespace
