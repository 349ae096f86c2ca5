#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/scalar.h"

namespace engine {

// Linear RGBA colour, components nominally 0..1. Plain aggregate: Color{r, g, b} is opaque.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, clear;

  constexpr Color& operator+=(Color o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
  constexpr Color& operator-=(Color o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
  constexpr Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }

  static constexpr Color LerpUnclamped(Color x, Color y, float t);
  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  // Hue, saturation and value, each 0..1; alpha is ignored.
  static void RGBToHSV(Color c, float& h, float& s, float& v);
  // Opaque colour from hue (wraps), saturation and value (0..1).
  static Color HSVToRGB(float h, float s, float v);
};

constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color x, Color y) { return !(x == y); }
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Component-wise tint.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// A warm yellow rather than pure (1, 1, 0), which reads as greenish on screen.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color Color::LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }

// 8-bit RGBA, the form of vertex colours and hex strings.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  // Clamps to 0..1 and rounds to the nearest step.
  static constexpr Color32 From(Color c);
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

constexpr Color32 Color32::From(Color c) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Reads "RRGGBB" or "RRGGBBAA" hex digits (either case), with or without a leading '#'.
// Anything else returns false and leaves out untouched.
bool TryParseHex(std::string_view text, Color& out);
// "#RRGGBBAA" in upper case, or "#RRGGBB" without alpha.
std::string ToHex(Color c, bool withAlpha = true);

}  // namespace engine
