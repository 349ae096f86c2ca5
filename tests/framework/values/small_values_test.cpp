/*
 * Covers the small value types one by one: per-component vector ranges, nullables, overrides,
 * random lists, directed points, a storable vector and a cached shader property identifier. The
 * tests share only a vector comparison with a tolerance. For the types that are stored, the exact
 * JSON text is checked too, because saved data depends on its key names and number format.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/serialize/record.h"
#include "engine/render/shader.h"
#include "framework/values/directed_point.h"
#include "framework/values/material_property_id_cach.h"
#include "framework/values/nullable_value.h"
#include "framework/values/value_override.h"
#include "framework/values/values_range.h"
#include "framework/values/vector3_range.h"
#include "framework/values/vector3_serializable.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Compares by component, so a failure shows which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Vector3Range, PicksAndBlendsPerComponent) {
  // Both z ends are -1, so each pick must return exactly that on z while x and y vary.
  const framework::Vector3Range range({0, 10, -1}, {1, 20, -1});
  engine::Random::Seed(3);
  for (int i = 0; i < 100; ++i) {
    const Vector3 v = range.Random();
    EXPECT_TRUE(v.x >= 0 && v.x <= 1);
    EXPECT_TRUE(v.y >= 10 && v.y <= 20);
    EXPECT_FLOAT_EQ(v.z, -1);
  }
  ExpectNear(range.Lerp(0.5f), {0.5f, 15, -1});
  ExpectNear(range.Lerp(2), {1, 20, -1});
  // Going past the end on y gives 10 + (20 - 10) * 2 = 30, where Lerp stops at 20.
  ExpectNear(range.LerpUnclamped(2), {2, 30, -1});
  EXPECT_EQ(engine::ToJson(range), R"({"min":{"x":0.0,"y":10.0,"z":-1.0},"max":{"x":1.0,"y":20.0,"z":-1.0}})");
}

TEST(Nullable, DefaultHoldsNothingAndReadsAsZero) {
  const framework::FloatNullable none;
  EXPECT_FALSE(none.HasValue());
  // Reading an empty nullable gives zero and does not throw, so callers must ask HasValue to tell
  // it from a stored zero.
  EXPECT_FLOAT_EQ(static_cast<float>(none), 0);

  framework::FloatNullable some = 2.5f;
  EXPECT_TRUE(some.HasValue());
  EXPECT_FLOAT_EQ(some, 2.5f);

  framework::Vector3Nullable vector;
  vector.SetValue({1, 2, 3});
  EXPECT_TRUE(vector.HasValue());
  ExpectNear(vector.Value(), {1, 2, 3});

  framework::FloatNullable read;
  // The flag is a key of its own in the text, beside the value.
  ASSERT_TRUE(engine::FromJson(R"({"m_Value":4.0,"m_HasValue":true})", read));
  EXPECT_TRUE(read.HasValue());
  EXPECT_FLOAT_EQ(read.Value(), 4);
  EXPECT_EQ(engine::ToJson(none), R"({"m_Value":0.0,"m_HasValue":false})");
}

TEST(ValueOverride, ReadsItsFlagAndValue) {
  framework::IntValueOverride botsNumber;
  ASSERT_TRUE(engine::FromJson(R"({"isActive":true,"value":3})", botsNumber));
  EXPECT_TRUE(botsNumber.isActive);
  EXPECT_EQ(botsNumber.value, 3);
  EXPECT_EQ(engine::ToJson(framework::IntValueOverride{}), R"({"isActive":false,"value":0})");
}

TEST(ValuesRange, PicksEveryEntryAndRefusesAnEmptyList) {
  framework::StringValuesRange names;
  ASSERT_TRUE(engine::FromJson(R"({"values":["a","b","c"]})", names));
  engine::Random::Seed(11);
  std::set<std::string> seen;
  // The set drops repeats, so 200 draws must have hit each of the three entries at least once.
  for (int i = 0; i < 200; ++i) seen.insert(names.GetRandom());
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

  framework::FloatValuesRange one;
  one.values = {1.5f};
  EXPECT_FLOAT_EQ(one.GetRandom(), 1.5f);
  // An empty list has nothing to return, so the call throws.
  EXPECT_THROW(framework::IntValuesRange{}.GetRandom(), std::out_of_range);
}

TEST(DirectedPoint, BlendsClampedAndGivesItsSideVectors) {
  const framework::DirectedPoint a({0, 0, 0}, Quaternion::identity);
  const framework::DirectedPoint b({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  const framework::DirectedPoint half = framework::DirectedPoint::Lerp(a, b, 0.5f);
  ExpectNear(half.position, {5, 0, 0});
  // Halfway through a turn of 90 about y is 45.
  EXPECT_NEAR(Quaternion::Angle(half.rotation, Quaternion::Euler(0, 45, 0)), 0, 0.05f);
  const framework::DirectedPoint past = framework::DirectedPoint::Lerp(a, b, 3);
  ExpectNear(past.position, {10, 0, 0});

  namespace ext = framework::DirectedPointExtensions;
  // The turn of 90 about y carries the right side from +x to -z and the left side to +z; up lies
  // on the axis and stays.
  ExpectNear(ext::Left(b), {0, 0, 1});
  ExpectNear(ext::Right(b), {0, 0, -1});
  ExpectNear(ext::Up(b), {0, 1, 0});
}

TEST(Vector3Serializable, ConvertsBothWays) {
  // Both directions convert implicitly, with no named call.
  const framework::Vector3Serializable stored = Vector3{1, 2, 3};
  const Vector3 back = stored;
  ExpectNear(back, {1, 2, 3});
  EXPECT_EQ(engine::ToJson(stored), R"({"x":1.0,"y":2.0,"z":3.0})");
}

TEST(MaterialPropertyIDCach, HoldsTheEnginesIdentifier) {
  const framework::MaterialPropertyIDCach color("_Color");
  EXPECT_EQ(color.ID(), engine::Shader::PropertyToID("_Color"));
  EXPECT_EQ(static_cast<int>(color), color.ID());
}

}  // namespace
