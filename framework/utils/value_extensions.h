#pragma once
// Small value helpers: numbers, vector parts, colours, bounds, UTF-16 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace framework {

constexpr float SimpleAbs(float f) { return f > 0.0f ? f : -f; }
constexpr float SQR(float f) { return f * f; }
constexpr int SQR(int i) { return i * i; }

constexpr engine::Vector2 XZ(engine::Vector3 v) { return {v.x, v.z}; }
constexpr engine::Vector2 ZY(engine::Vector3 v) { return {v.z, v.y}; }
constexpr engine::Vector3 MultiplyVector3(engine::Vector3 v, engine::Vector3 m) { return {v.x * m.x, v.y * m.y, v.z * m.z}; }

constexpr engine::Color SetAlpha(engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
constexpr engine::Color MultiplyAlpha(engine::Color color, float alphaMultiplier) {
  return {color.r, color.g, color.b, color.a * alphaMultiplier};
}
constexpr engine::Color MultiplyRGB(engine::Color color, float multiplier) {
  return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a};
}

constexpr float GetVolume(const engine::Bounds& bounds) {
  const engine::Vector3 size = bounds.size();
  return size.x * size.y * size.z;
}

// World bounds as an axis-aligned box in the transform's local space.
engine::Bounds InverseTransformBounds(const engine::Transform& transform, const engine::Bounds& worldBounds);

// The string's UTF-16 code units, low byte first.
std::vector<uint8_t> GetBytes(const std::u16string& str);
// The reverse; throws std::invalid_argument for an odd byte count.
std::u16string GetString(const std::vector<uint8_t>& bytes);

}  // namespace framework
