#pragma once

#include <cmath>
#include <limits>

// Scalar helpers with the engine's conventions: angles in degrees, interpolation clamped unless
// the name says Unclamped.
namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive float, as the engine's Epsilon; Approximately scales it up.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

inline float Abs(float v) { return std::fabs(v); }
// `number` as a float when it is within float's range (rounding to the nearest float, as the text
// of the largest float is a little above it); false for anything past it, which a plain cast would
// overflow.
inline bool ToFiniteFloat(double number, float& out) {
  constexpr double kRoundsToFinite = 0x1p128 - 0x1p103;
  if (!(std::fabs(number) < kRoundsToFinite)) return false;
  out = static_cast<float>(number);
  return true;
}
inline constexpr int Abs(int v) { return v < 0 ? -v : v; }
inline constexpr float Min(float a, float b) { return a < b ? a : b; }
inline constexpr int Min(int a, int b) { return a < b ? a : b; }
inline constexpr float Max(float a, float b) { return a > b ? a : b; }
inline constexpr int Max(int a, int b) { return a > b ? a : b; }

// Tests min first, then max: with min > max a value below min gives min and anything else max.
inline constexpr float Clamp(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}
inline constexpr int Clamp(int v, int min, int max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}
inline constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

// Sign(0) is 1, so a value can always be scaled by its sign.
inline constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

inline float Sqrt(float v) { return std::sqrt(v); }
inline float Pow(float v, float p) { return std::pow(v, p); }
inline float Exp(float v) { return std::exp(v); }
inline float Log(float v) { return std::log(v); }
inline float Sin(float rad) { return std::sin(rad); }
inline float Cos(float rad) { return std::cos(rad); }
inline float Tan(float rad) { return std::tan(rad); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
inline float Atan(float v) { return std::atan(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4) under the default rounding mode.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline bool IsFinite(float v) { return std::isfinite(v); }

// Equal within a millionth of the larger magnitude (or a few denormals near zero).
inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where v lies between a and b as 0..1; a degenerate range gives 0.
inline constexpr float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline constexpr float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// t wrapped into 0..length (also for negative t).
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced between 0 and length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

// Shortest signed difference from current to target, in -180..180.
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Interpolates along the shorter way round, so 350 -> 10 passes through 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring towards target (a cheap approximation of exp). smoothTime is roughly
// the time to reach the target; it is held at 0.0001 or more so a zero never divides.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = (current - change) + (change + temp) * decay;
  // Never overshoot: land on the target and stop.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
  return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}

}  // namespace engine::Mathf
