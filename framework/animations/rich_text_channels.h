#pragma once
// Channels of a RichTextTagsAnimation: each gives the text of one placeholder at a normalized time.
// Numbers are written in the invariant form (a '.' decimal point) whatever the locale, since they
// land inside tags such as <size=...>.
#include <string>

#include "engine/math/color.h"

namespace framework {

// The shortest text that reads back as the same float, with '.' as the decimal point.
std::string FormatInvariant(float value);

class RichTextTagAnimationChannel {
 public:
  virtual ~RichTextTagAnimationChannel() = default;
  virtual std::string Update(float animationNormalizedTime) const = 0;
};

// RRGGBBAA in upper-case hexadecimal, blended at t clamped to [0, 1].
class RichTextColorTagAnimationChannel : public RichTextTagAnimationChannel {
 public:
  RichTextColorTagAnimationChannel(engine::Color startValue, engine::Color endValue)
      : startValue(startValue), endValue(endValue) {}
  std::string Update(float animationNormalizedTime) const override;

 private:
  engine::Color startValue;
  engine::Color endValue;
};

class RichTextConstantValueAnimationChannel : public RichTextTagAnimationChannel {
 public:
  explicit RichTextConstantValueAnimationChannel(std::string value) : value(std::move(value)) {}
  explicit RichTextConstantValueAnimationChannel(int value) : value(std::to_string(value)) {}
  explicit RichTextConstantValueAnimationChannel(float value) : value(FormatInvariant(value)) {}
  std::string Update(float) const override { return value; }

 private:
  std::string value;
};

// start + (end - start) x t, not clamped.
class RichTextFloatTagAnimationChannel : public RichTextTagAnimationChannel {
 public:
  RichTextFloatTagAnimationChannel(float startValue, float endValue) : startValue(startValue), endValue(endValue) {}
  std::string Update(float animationNormalizedTime) const override;

 private:
  float startValue;
  float endValue;
};

}  // namespace framework
