/*
 * Holds keys sorted by time, evaluates them as a cubic Hermite curve and converts the curve to and
 * from JSON. The constructor, MoveKey and CurveFromJson insert through AddKey, which keeps the
 * times strictly increasing. Evaluate relies on this for its binary search and for dividing by the
 * gap between two keys. The reader fills a temporary curve and hands it over only when the whole
 * input was accepted.
 */
#include "engine/curve/animation_curve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/math/scalar.h"

namespace engine {

// The match is exact and case-sensitive; out is left alone when the name is unknown.
bool ParseWrapMode(std::string_view name, WrapMode& out) {
  if (name == "Clamp" || name == "ClampForever") {
    out = WrapMode::Clamp;
  } else if (name == "Loop") {
    out = WrapMode::Loop;
  } else if (name == "PingPong") {
    out = WrapMode::PingPong;
  } else {
    return false;
  }
  return true;
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  keys_.reserve(keys.size());
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero below, and AddKey would refuse the second key anyway, so one
  // flat key with v0 stands for the curve.
  if (t0 == t1) return AnimationCurve{{t0, v0, 0.0f, 0.0f}};
  // With both tangents equal to the slope the Hermite segment is a straight line: from (0, 0) to
  // (2, 6) the slope is 3.
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

// Equal end values with flat tangents stay at that value throughout. Two keys are kept, so the
// curve still has a span for the wrap modes.
AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) { return EaseInOut(t0, value, t1, value); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve{{t0, v0, 0.0f, 0.0f}};
  return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  if (keys_.size() == 1) return first.value;

  // Wrapping moves t into the key span and then falls through to the normal lookup. With keys at 1
  // and 3, t = 3.5 lies 2.5 past the first key: Loop evaluates at 1.5, PingPong at 2.5 on the way
  // back.
  if (t < first.time || t > last.time) {
    const WrapMode mode = t < first.time ? preWrapMode : postWrapMode;
    const float span = last.time - first.time;
    switch (mode) {
      case WrapMode::Clamp: return t < first.time ? first.value : last.value;
      case WrapMode::Loop: t = first.time + Mathf::Repeat(t - first.time, span); break;
      case WrapMode::PingPong: t = first.time + Mathf::PingPong(t - first.time, span); break;
    }
  }

  // First key after t; the segment is the key before it and that key.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float time, const Keyframe& key) { return time < key.time; });
  // No key lies after t when t is exactly the last key's time. Past this check next is a real key,
  // and it has one before it because t is not below the first time.
  if (next == keys_.end()) return last.value;
  const Keyframe& k0 = *(next - 1);
  const Keyframe& k1 = *next;

  const float dt = k1.time - k0.time;
  // s runs from 0 at k0 to 1 at k1; dt is above zero because no two keys share a time.
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt rescales them to the 0 to 1 range of s. For keys
  // (0, 0) and (1, 1) at t = 0.25, flat tangents give 0.15625, while tangents of 1 give 0.25.
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float time) { return k.time < time; });
  // lower_bound finds the first key not before the new one, so a key at the same time can only be
  // here. The times are compared exactly.
  if (at != keys_.end() && at->time == key.time) return -1;
  const auto inserted = keys_.insert(at, key);
  return static_cast<int>(inserted - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  // The clash is looked for before anything is erased, so the AddKey below does not refuse the key
  // and lose the old one. The moved key itself is skipped, so it may keep its time.
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[i].time == key.time) return -1;
  }
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void to_json(nlohmann::ordered_json& j, const AnimationCurve& curve) {
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  for (const Keyframe& k : curve.keys()) {
    keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
  }
  j = nlohmann::ordered_json{{"keys", std::move(keys)},
                             {"preWrapMode", static_cast<int>(curve.preWrapMode)},
                             {"postWrapMode", static_cast<int>(curve.postWrapMode)}};
}

namespace {

// Returns false so that callers can report and leave in one statement; error may be null.
bool Fail(std::string* error, std::string message) {
  if (error) *error = "curve: " + std::move(message);
  return false;
}

bool ReadFloat(const nlohmann::ordered_json& key, const char* name, float& out) {
  const auto it = key.find(name);
  // A missing field counts as success and leaves out at its default; only a present but unusable
  // value fails.
  if (it == key.end()) return true;
  if (!it->is_number()) return false;
  return Mathf::ToFiniteFloat(it->get<double>(), out);
}

bool ReadWrapMode(const nlohmann::ordered_json& j, const char* name, WrapMode& out) {
  const auto it = j.find(name);
  if (it == j.end()) return true;
  if (it->is_string()) return ParseWrapMode(it->get_ref<const std::string&>(), out);
  // Numbers must be JSON integers, so 1.0 is refused.
  if (!it->is_number_integer()) return false;
  // Read in a wide type and checked before the cast, so -1 or 3 is refused instead of becoming an
  // invalid enum value.
  const auto mode = it->get<long long>();
  if (mode < 0 || mode > static_cast<long long>(WrapMode::PingPong)) return false;
  out = static_cast<WrapMode>(mode);
  return true;
}

}  // namespace

bool CurveFromJson(const nlohmann::ordered_json& j, AnimationCurve& out, std::string* error) {
  if (!j.is_object()) return Fail(error, "expected an object");
  AnimationCurve curve;
  if (const auto keys = j.find("keys"); keys != j.end()) {
    if (!keys->is_array()) return Fail(error, "\"keys\" is not an array");
    for (std::size_t i = 0; i < keys->size(); ++i) {
      const auto& item = (*keys)[i];
      const std::string where = "key " + std::to_string(i);
      if (!item.is_object()) return Fail(error, where + " is not an object");
      Keyframe key;
      // Pairs each JSON name with the address of its field, so all four share one check and one
      // error message.
      for (auto [name, field] : {std::pair{"time", &key.time}, std::pair{"value", &key.value},
                                 std::pair{"inTangent", &key.inTangent}, std::pair{"outTangent", &key.outTangent}}) {
        if (!ReadFloat(item, name, *field)) return Fail(error, where + ": \"" + name + "\" is not a finite number");
      }
      // Keys may come in any order, but not twice at one time. Two keys that both leave out "time"
      // clash as well, as both default to 0.
      if (curve.AddKey(key) < 0) return Fail(error, where + ": another key is at time " + std::to_string(key.time));
    }
  }
  for (auto [name, mode] : {std::pair{"preWrapMode", &curve.preWrapMode}, std::pair{"postWrapMode", &curve.postWrapMode}}) {
    if (!ReadWrapMode(j, name, *mode)) return Fail(error, std::string("\"") + name + "\" is not a wrap mode");
  }
  out = std::move(curve);
  return true;
}

}  // namespace engine
