#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// One key of a curve; tangents are slopes (value per unit of time).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// What a curve does outside its keys. The integers are the JSON form.
enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

// Reads a wrap mode name: "Clamp" (or "ClampForever"), "Loop", "PingPong".
bool ParseWrapMode(std::string_view name, WrapMode& out);

// Keyed curve, cubic Hermite between keys, for tuning tables such as speed or steering
// against time.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; for keys at the same time only the first is kept.
  AnimationCurve(std::initializer_list<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  // Flat at both ends, so the value eases out of v0 and into v1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve LinearZeroToOne() { return Linear(0.0f, 0.0f, 1.0f, 1.0f); }

  // Value at time t. No keys: 0; one key: its value. Outside the keys the wrap modes apply;
  // Clamp holds the end key's value. Never allocates.
  float Evaluate(float t) const;

  // Inserts in time order; returns the index, or -1 if a key already sits at that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
  // Replaces key index with key, keeping time order; returns the new index, or -1 (and changes
  // nothing) if index is out of range or another key already sits at key.time.
  int MoveKey(int index, const Keyframe& key);
  // Out-of-range indices are ignored.
  void RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  // Number of keys.
  int length() const { return static_cast<int>(keys_.size()); }

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  std::vector<Keyframe> keys_;
};

// JSON form:
//   {"keys":[{"time":0.0,"value":0.0,"inTangent":0.0,"outTangent":1.0}, ...],
//    "preWrapMode":0,"postWrapMode":0}
// Wrap modes are the WrapMode integers; reading also takes their names. A missing field keeps
// its default (no keys, Clamp, zero).
void to_json(nlohmann::ordered_json& j, const AnimationCurve& curve);
// Reads the form above into out. A wrong shape returns false with the reason in error (when
// given) and leaves out untouched; it never throws.
bool CurveFromJson(const nlohmann::ordered_json& j, AnimationCurve& out, std::string* error);

}  // namespace engine
