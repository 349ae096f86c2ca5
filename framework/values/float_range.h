#pragma once
// A span of floats as the tuning assets store it: JSON {"min": ..., "max": ...}. Nothing requires
// min <= max; every operation uses the two ends as they are.
//
// FloatRange is shared by reference: an asset's field is handed out as FloatRange&, and Scale
// changes that one object. FloatRangeStruct is its plain value twin for copying into jobs.
#include <string>

#include "framework/values/lerpable_data.h"

namespace framework {

struct FloatRangeStruct;

class FloatRange : public ILerpableData<float> {
 public:
  float min = 0.0f;
  float max = 0.0f;

  FloatRange() = default;
  FloatRange(float min, float max) : min(min), max(max) {}

  // Uniform between the ends, both included.
  float Random() const;
  // t clamped to [0, 1].
  float Lerp(float t) const override;
  float LerpUnclamped(float t) const;
  // Where value lies as 0..1 (clamped); 0 for an empty range.
  float GetInverseLerpValue(float value) const;
  // min when value < min, else max when value > max, else value.
  float Clamp(float value) const;
  bool Contains(float value) const { return value >= min && value <= max; }
  // Maps a value of otherRange onto this one, clamped at both ends.
  float LerpRelativeToOtherRange(const FloatRange& otherRange, float otherRangeValue) const;
  // Multiplies both ends of this object and returns it.
  FloatRange& Scale(float scaleFactor);
  static FloatRange Lerp(const FloatRange& a, const FloatRange& b, float t);
  operator FloatRangeStruct() const;
  std::string ToString() const;

  template <class V>
  void visit(V& v) {
    v("min", min);
    v("max", max);
  }
};

// A new range; the operand is unchanged.
FloatRange operator*(const FloatRange& range, float multiplier);

struct FloatRangeStruct : ILerpableData<float> {
  float min = 0.0f;
  float max = 0.0f;

  FloatRangeStruct() = default;
  FloatRangeStruct(float min, float max) : min(min), max(max) {}
  explicit FloatRangeStruct(const FloatRange& range) : min(range.min), max(range.max) {}

  float Random() const;
  float Lerp(float t) const override;
  float LerpUnclamped(float t) const;
  float GetInverseLerpValue(float value) const;
  float Clamp(float value) const;
  // Scales this value in place and returns the scaled copy.
  FloatRangeStruct Scale(float scaleFactor);
  static FloatRangeStruct Lerp(const FloatRangeStruct& a, const FloatRangeStruct& b, float t);
  std::string ToString() const;

  template <class V>
  void visit(V& v) {
    v("min", min);
    v("max", max);
  }
};

}  // namespace framework
