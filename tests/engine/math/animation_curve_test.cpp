/*
 * Checks AnimationCurve in three parts: evaluation, key editing, and reading and writing JSON.
 * Expected values are worked out from cubic Hermite interpolation between neighbouring keys, with
 * a key written as time, value, in tangent, out tangent. Editing has to keep keys sorted with no
 * two at the same time. The JSON tests also require that a failed read leaves the target curve as
 * it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/curve/animation_curve.h"
#include "engine/math/scalar.h"
#include "tests/support/allocations/allocation_counter.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

TEST(AnimationCurve, DegenerateCurves) {
  const AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
  const AnimationCurve single{{1.0f, 7.0f, 3.0f, 3.0f}};
  // A single key gives its value at any time; its tangents of 3 play no part.
  for (float t : {-10.0f, 1.0f, 10.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
  // Between the keys the value is 1 + t. Loop takes 2.5 to 0.5, giving 1.5, and -0.5 to 1.5,
  // giving 2.5. PingPong mirrors 2.5 to 1.5, giving 2.5. The last two rows mix the modes to show
  // that each side obeys its own.
  const struct {
    WrapMode pre, post;
    float t, want;
  } cases[] = {
      {WrapMode::Clamp, WrapMode::Clamp, -0.5f, 1.0f},
      {WrapMode::Clamp, WrapMode::Clamp, 0.0f, 1.0f},
      {WrapMode::Clamp, WrapMode::Clamp, 2.0f, 3.0f},
      {WrapMode::Clamp, WrapMode::Clamp, 9.0f, 3.0f},
      {WrapMode::Loop, WrapMode::Loop, 2.5f, 1.5f},
      {WrapMode::Loop, WrapMode::Loop, 4.5f, 1.5f},
      {WrapMode::Loop, WrapMode::Loop, -0.5f, 2.5f},
      {WrapMode::PingPong, WrapMode::PingPong, 2.5f, 2.5f},
      {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},
      {WrapMode::PingPong, WrapMode::PingPong, -0.5f, 1.5f},
      {WrapMode::Loop, WrapMode::Clamp, -0.5f, 2.5f},
      {WrapMode::Loop, WrapMode::Clamp, 2.5f, 3.0f},
  };
  for (const auto& c : cases) {
    // Linear from (0, 1) to (2, 3).
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
    curve.preWrapMode = c.pre;
    curve.postWrapMode = c.post;
    EXPECT_NEAR(curve.Evaluate(c.t), c.want, 1e-5f) << "t=" << c.t << " pre=" << static_cast<int>(c.pre)
                                                     << " post=" << static_cast<int>(c.post);
  }
}

TEST(AnimationCurve, HermiteUsesScaledTangents) {
  // Rises with slope 2, returns with slope -2 over a span of 2: the midpoint is
  // 0.125 * 2 * 2 + (-0.125) * (-2) * 2 = 1.
  const AnimationCurve hump{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f, 0.0f}};
  EXPECT_NEAR(hump.Evaluate(1.0f), 1.0f, 1e-6f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

  const AnimationCurve line = AnimationCurve::Linear(1.0f, 10.0f, 5.0f, 2.0f);
  // The slope is (2 - 10) / (5 - 1) = -2, and a linear curve must follow it between the keys as
  // well.
  for (float t : {1.0f, 2.0f, 3.3f, 5.0f}) EXPECT_NEAR(line.Evaluate(t), 10.0f - 2.0f * (t - 1.0f), 1e-5f) << t;

  const AnimationCurve three{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {3.0f, 5.0f, 2.0f, 2.0f}};
  EXPECT_NEAR(three.Evaluate(1.0f), 1.0f, 1e-6f);
  // That is 0.5 + 0.25 + 2.5 - 0.5. Tangents are slopes per unit of time, so each is multiplied by
  // the segment length, here 3 - 1 = 2.
  EXPECT_NEAR(three.Evaluate(2.0f), 2.75f, 1e-6f);  // h00 * 1 + h10 * 1 * 2 + h01 * 5 + h11 * 2 * 2 at s = 0.5
}

TEST(AnimationCurve, Factories) {
  EXPECT_EQ(AnimationCurve::LinearZeroToOne(), AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(AnimationCurve::LinearZeroToOne().Evaluate(0.3f), 0.3f);
  const AnimationCurve constant = AnimationCurve::Constant(0.0f, 4.0f, 2.5f);
  for (float t : {-1.0f, 0.0f, 1.7f, 4.0f}) EXPECT_EQ(constant.Evaluate(t), 2.5f) << t;
  // Equal start and end times would put two keys at one time, so a single key is left.
  EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 5.0f).length(), 1);
}

TEST(AnimationCurve, KeysStaySortedByTime) {
  AnimationCurve curve;
  // AddKey returns the index at which the key lands: time 0 goes in front of 2, then 1 goes
  // between them.
  EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 0);
  EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
  EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);  // time taken
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[2].value, 20.0f);

  // The times 0, 1, 2 become 1, 2, 3. The moved key ends up last, so indices held from before the
  // call are no longer valid.
  EXPECT_EQ(curve.MoveKey(0, {3.0f, 30.0f, 0.0f, 0.0f}), 2);
  EXPECT_EQ(curve.keys()[0].time, 1.0f);
  EXPECT_EQ(curve.keys()[2].value, 30.0f);
  // A refused move returns -1 and leaves the key at time 1 where it was.
  EXPECT_EQ(curve.MoveKey(0, {2.0f, 0.0f, 0.0f, 0.0f}), -1);  // collides with the key at 2
  EXPECT_EQ(curve.MoveKey(5, {9.0f, 0.0f, 0.0f, 0.0f}), -1);
  // A key does not collide with itself, so its value can be changed in place.
  EXPECT_EQ(curve.MoveKey(1, {2.0f, 25.0f, 0.0f, 0.0f}), 1);  // same time, new value
  EXPECT_EQ(curve.keys()[1].value, 25.0f);

  curve.RemoveKey(0);
  // An index out of range is ignored.
  curve.RemoveKey(7);
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys()[0].time, 2.0f);

  // The constructor sorts its keys and, at equal times, keeps the one listed first: value 2 stays
  // and 9 is dropped.
  const AnimationCurve unsorted{{5.0f, 1.0f}, {1.0f, 2.0f}, {3.0f, 3.0f}, {1.0f, 9.0f}};
  ASSERT_EQ(unsorted.length(), 3);
  EXPECT_EQ(unsorted.keys()[0].value, 2.0f);
  EXPECT_EQ(unsorted.keys()[2].time, 5.0f);
}

TEST(AnimationCurve, EvaluateDoesNotAllocate) {
  AnimationCurve curve{{0.0f, 0.0f}, {1.0f, 2.0f}, {2.0f, 1.0f}, {4.0f, 3.0f}};
  curve.preWrapMode = WrapMode::PingPong;
  curve.postWrapMode = WrapMode::Loop;
  // Read after the curve is built, because storing keys may allocate. The loop then covers both
  // wrapped sides as well as the span from 0 to 4.
  const int64_t before = test::AllocationCount();
  float sum = 0.0f;
  for (float t = -5.0f; t < 10.0f; t += 0.1f) sum += curve.Evaluate(t);
  EXPECT_EQ(test::AllocationCount(), before);
  EXPECT_TRUE(Mathf::IsFinite(sum));
}

TEST(AnimationCurveJson, RoundTrip) {
  AnimationCurve curve{{0.0f, 1.0f, 0.5f, -0.25f}, {2.5f, -3.0f, 1.0f, 2.0f}};
  curve.preWrapMode = WrapMode::Loop;
  curve.postWrapMode = WrapMode::PingPong;
  // The text is compared character by character, so this needs ordered_json, which keeps insertion
  // order; plain json would sort the names.
  ordered_json j;
  to_json(j, curve);
  EXPECT_EQ(j.dump(),
            R"({"keys":[{"time":0.0,"value":1.0,"inTangent":0.5,"outTangent":-0.25},)"
            R"({"time":2.5,"value":-3.0,"inTangent":1.0,"outTangent":2.0}],"preWrapMode":1,"postWrapMode":2})");
  AnimationCurve back;
  std::string error;
  ASSERT_TRUE(CurveFromJson(ordered_json::parse(j.dump()), back, &error)) << error;
  EXPECT_EQ(back, curve);
}

TEST(AnimationCurveJson, MissingFieldsKeepDefaultsAndNamesAreRead) {
  // The second key has no time, so it gets 0 and sorts ahead of the first. Wrap modes are written
  // as numbers but may also be read as names, and "ClampForever" is read as Clamp.
  const auto j = ordered_json::parse(R"({"keys":[{"time":1,"value":2},{"value":5}],"postWrapMode":"ClampForever",
                                        "preWrapMode":"PingPong"})");
  AnimationCurve curve;
  ASSERT_TRUE(CurveFromJson(j, curve, nullptr));
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys()[0], (Keyframe{0.0f, 5.0f, 0.0f, 0.0f}));
  EXPECT_EQ(curve.keys()[1], (Keyframe{1.0f, 2.0f, 0.0f, 0.0f}));
  EXPECT_EQ(curve.preWrapMode, WrapMode::PingPong);
  EXPECT_EQ(curve.postWrapMode, WrapMode::Clamp);

  // An empty object is valid and resets the curve to its defaults; the two keys read above do not
  // remain.
  ASSERT_TRUE(CurveFromJson(ordered_json::object(), curve, nullptr));
  EXPECT_EQ(curve, AnimationCurve{});
}

TEST(AnimationCurveJson, BadShapesFailWithoutTouchingTheCurve) {
  // 1e39 fits a double but exceeds the largest float, about 3.4e38. Two keys at the same time are
  // an error here, whereas the constructor quietly drops the second.
  const char* cases[] = {
      R"([1, 2])",
      R"("curve")",
      R"({"keys":{}})",
      R"({"keys":[1]})",
      R"({"keys":[{"time":"soon","value":1}]})",
      R"({"keys":[{"time":0,"value":null}]})",
      R"({"keys":[{"time":0,"value":1e300}]})",
      R"({"keys":[{"time":0,"value":1e39}]})",
      R"({"keys":[{"time":0},{"time":0}]})",
      R"({"preWrapMode":7})",
      R"({"postWrapMode":-1})",
      R"({"postWrapMode":1.5})",
      R"({"postWrapMode":"Bounce"})",
  };
  const AnimationCurve original = AnimationCurve::LinearZeroToOne();
  for (const char* text : cases) {
    // Starts from a curve with keys, so that even a partial write before the failure would show.
    AnimationCurve curve = original;
    std::string error;
    EXPECT_FALSE(CurveFromJson(ordered_json::parse(text), curve, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(curve, original) << text;
    // The error pointer is optional on the failing path too.
    EXPECT_FALSE(CurveFromJson(ordered_json::parse(text), curve, nullptr)) << text;
  }
}

}  // namespace
}  // namespace engine
