/*
 * Turns a normalized time into the text of one placeholder, either as colour digits or as a
 * number.
 */
#include "framework/animations/rich_text_channels.h"

#include <charconv>

#include "engine/math/scalar.h"

namespace framework {

std::string FormatInvariant(float value) {
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  // to_chars adds no terminating zero, so its end pointer sets the length. The shortest form of a
  // float fits well within 32 characters.
  return std::string(buffer, result.ptr);
}

std::string RichTextColorTagAnimationChannel::Update(float animationNormalizedTime) const {
  const engine::Color color = engine::Color::Lerp(startValue, endValue, animationNormalizedTime);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  const float channels[] = {color.r, color.g, color.b, color.a};
  for (int i = 0; i < 4; ++i) {
    // A channel of 0.5 gives 127.5, rounded to 128, whose two halves 8 and 0 are written as "80".
    const int byte = engine::Mathf::RoundToInt(engine::Mathf::Clamp01(channels[i]) * 255.0f);
    text[static_cast<size_t>(2 * i)] = kDigits[byte >> 4];
    text[static_cast<size_t>(2 * i + 1)] = kDigits[byte & 15];
  }
  return text;
}

std::string RichTextFloatTagAnimationChannel::Update(float animationNormalizedTime) const {
  // A curve value of 1.2 between 10 and 20 gives 22, so overshoot shows in the text.
  return FormatInvariant(engine::Mathf::LerpUnclamped(startValue, endValue, animationNormalizedTime));
}

}  // namespace framework
