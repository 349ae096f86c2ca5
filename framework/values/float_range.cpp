/*
 * Implements random picks, blending, clamping, scaling and text for the shared range class and its
 * value twin. Both forward to the same helpers or engine math functions, so a change in the
 * meaning of one type's operation must be repeated in the other's.
 */
#include "framework/values/float_range.h"

#include "engine/core/random.h"
#include "engine/core/string_format.h"
#include "engine/math/scalar.h"

namespace framework {

namespace {
// Both range types share one meaning for each operation.
float RandomBetween(float min, float max) { return engine::Random::Range(min, max); }
// For ends 2 and 6, value 5 gives 3 / 4 = 0.75, and value 9 gives 1.75, clamped to 1. Reversed
// ends work too: from 6 to 2, value 5 gives -1 / -4 = 0.25.
float InverseLerp(float min, float max, float value) {
  // Equal ends would make the divisor below zero.
  if (min == max) return 0.0f;
  return engine::Mathf::Clamp01((value - min) / (max - min));
}
std::string RangeText(float min, float max) { return engine::Format("Min: {0} Max: {1}", min, max); }
}  // namespace

float FloatRange::Random() const { return RandomBetween(min, max); }
float FloatRange::Lerp(float t) const { return engine::Mathf::Lerp(min, max, t); }
float FloatRange::LerpUnclamped(float t) const { return engine::Mathf::LerpUnclamped(min, max, t); }
float FloatRange::GetInverseLerpValue(float value) const { return InverseLerp(min, max, value); }
float FloatRange::Clamp(float value) const { return engine::Mathf::Clamp(value, min, max); }

float FloatRange::LerpRelativeToOtherRange(const FloatRange& otherRange, float otherRangeValue) const {
  return Lerp(otherRange.GetInverseLerpValue(otherRangeValue));
}

// The ends are not reordered: 1..3 scaled by -1 becomes min -1 and max -3.
FloatRange& FloatRange::Scale(float scaleFactor) {
  min *= scaleFactor;
  max *= scaleFactor;
  return *this;
}

FloatRange FloatRange::Lerp(const FloatRange& a, const FloatRange& b, float t) {
  return {engine::Mathf::Lerp(a.min, b.min, t), engine::Mathf::Lerp(a.max, b.max, t)};
}

FloatRange::operator FloatRangeStruct() const { return FloatRangeStruct(*this); }
std::string FloatRange::ToString() const { return RangeText(min, max); }

FloatRange operator*(const FloatRange& range, float multiplier) {
  return {range.min * multiplier, range.max * multiplier};
}

float FloatRangeStruct::Random() const { return RandomBetween(min, max); }
float FloatRangeStruct::Lerp(float t) const { return engine::Mathf::Lerp(min, max, t); }
float FloatRangeStruct::LerpUnclamped(float t) const { return engine::Mathf::LerpUnclamped(min, max, t); }
float FloatRangeStruct::GetInverseLerpValue(float value) const { return InverseLerp(min, max, value); }
float FloatRangeStruct::Clamp(float value) const { return engine::Mathf::Clamp(value, min, max); }

// Unlike the class version this returns a copy, so calls chained on the result leave this object
// alone.
FloatRangeStruct FloatRangeStruct::Scale(float scaleFactor) {
  min *= scaleFactor;
  max *= scaleFactor;
  return *this;
}

FloatRangeStruct FloatRangeStruct::Lerp(const FloatRangeStruct& a, const FloatRangeStruct& b, float t) {
  return {engine::Mathf::Lerp(a.min, b.min, t), engine::Mathf::Lerp(a.max, b.max, t)};
}

std::string FloatRangeStruct::ToString() const { return RangeText(min, max); }

}  // namespace framework
