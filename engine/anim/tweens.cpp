/*
 * Turns typed values (float, int, vectors, colours, rotations) into the four-float form the tween
 * manager works on, and back. Each public function ends in Make, which wraps the caller's getter
 * and setter in Pack and Unpack, fills a ValueSetup and hands it to the current manager. The
 * Transform shortcuts build their getter and setter from one transform and bind the resulting
 * tween to it. Nothing is read or written while a tween is being made; the wrapped callbacks run
 * later, when the manager steps it.
 */
#include "engine/anim/tweens.h"

#include <utility>

#include "engine/anim/tween_manager.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"

namespace engine {
namespace {

using Blend = TweenManager::Blend;

// Unused slots are zero, so Vector2{3, 4} becomes {3, 4, 0, 0}. The slot order must match Unpack
// below.
TweenValue Pack(float v) { return {{v, 0.0f, 0.0f, 0.0f}}; }
TweenValue Pack(Vector2 v) { return {{v.x, v.y, 0.0f, 0.0f}}; }
TweenValue Pack(Vector3 v) { return {{v.x, v.y, v.z, 0.0f}}; }
TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
TweenValue Pack(Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }

// The general template has no body: a new value type needs its own specialization here, plus a
// Pack overload.
template <typename T>
T Unpack(const TweenValue& v);
template <>
float Unpack<float>(const TweenValue& v) { return v.v[0]; }
template <>
Vector2 Unpack<Vector2>(const TweenValue& v) { return {v.v[0], v.v[1]}; }
template <>
Vector3 Unpack<Vector3>(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }
template <>
Color Unpack<Color>(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
template <>
Quaternion Unpack<Quaternion>(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }

// How many of the four slots carry data. The default of 1 serves float; a wider type without a
// specialization would be reported as a single component.
template <typename T>
constexpr int kComponents = 1;
template <>
constexpr int kComponents<Vector2> = 2;
template <>
constexpr int kComponents<Vector3> = 3;
template <>
constexpr int kComponents<Color> = 4;
template <>
constexpr int kComponents<Quaternion> = 4;

// For Blend::Punch, `end` is the offset to swing by, not a final value. The last three parameters
// matter to punches and rotations; plain tweens keep the defaults.
template <typename T>
Tween Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration, Blend blend = Blend::Lerp,
           int vibrato = 10, float elasticity = 1.0f) {
  TweenManager::ValueSetup setup;
  // Calling an empty std::function throws, so a missing getter reads as zero here and a missing
  // setter below is skipped.
  setup.getter = [getter = std::move(getter)] { return getter ? Pack(getter()) : TweenValue{}; };
  setup.setter = [setter = std::move(setter)](const TweenValue& v) {
    if (setter) setter(Unpack<T>(v));
  };
  setup.end = Pack(end);
  setup.components = kComponents<T>;
  setup.blend = blend;
  setup.vibrato = vibrato;
  setup.elasticity = elasticity;
  return TweenManager::Current().CreateValue(std::move(setup), duration);
}

}  // namespace

Tween Tweens::To(Getter<float> getter, Setter<float> setter, float end, float duration) {
  return Make<float>(std::move(getter), std::move(setter), end, duration);
}

// Ints travel through the float path; magnitudes up to 16,777,216 convert exactly.
Tween Tweens::To(Getter<int> getter, Setter<int> setter, int end, float duration) {
  // The null check has to sit in this lambda: the lambda itself is never an empty function, so the
  // check in Make cannot notice a missing inner getter.
  return Make<float>([getter = std::move(getter)] { return getter ? static_cast<float>(getter()) : 0.0f; },
                     [setter = std::move(setter)](float v) {
                       // Values between start and end are fractional, so each write is rounded:
                       // 2.4 is written as 2 and 2.6 as 3.
                       if (setter) setter(Mathf::RoundToInt(v));
                     },
                     static_cast<float>(end), duration);
}

Tween Tweens::To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration) {
  return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 end, float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Color> getter, Setter<Color> setter, Color end, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), end, duration);
}

// The punch vector takes the place of the end value, and the blend mode tells the manager to read
// it as an offset.
Tween Tweens::Punch(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch, float duration, int vibrato,
                    float elasticity) {
  return Make<Vector2>(std::move(getter), std::move(setter), punch, duration, Blend::Punch, vibrato, elasticity);
}

Tween Tweens::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato,
                    float elasticity) {
  return Make<Vector3>(std::move(getter), std::move(setter), punch, duration, Blend::Punch, vibrato, elasticity);
}

// The shortcuts capture the raw transform: the target binding stops the tween before it could
// be used after its object is destroyed.
Tween Tweens::Move(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  return To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration).SetTarget(transform);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration)
      .SetTarget(transform);
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
  Transform* t = &transform;
  return To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration).SetTarget(transform);
}

// Calls Make directly because no To overload takes a quaternion and the rotation blend must be
// chosen. The angles become an orientation once, at creation, so full turns are lost: 370 degrees
// about one axis ends where 10 would.
Tween Tweens::Rotate(Transform& transform, Vector3 endEuler, float duration) {
  Transform* t = &transform;
  return Make<Quaternion>([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); },
                          Quaternion::Euler(endEuler), duration, Blend::Rotation)
      .SetTarget(transform);
}

// As Rotate, but on the local rotation, so the end angles are relative to the parent.
Tween Tweens::LocalRotate(Transform& transform, Vector3 endEuler, float duration) {
  Transform* t = &transform;
  return Make<Quaternion>([t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); },
                          Quaternion::Euler(endEuler), duration, Blend::Rotation)
      .SetTarget(transform);
}

// `punch` is an offset to the local scale, not a scale to reach: {0, 0, 0} would leave the size
// unchanged.
Tween Tweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration, vibrato,
               elasticity)
      .SetTarget(transform);
}

// The offset applies to the local position, so it follows the parent's axes.
Tween Tweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  Transform* t = &transform;
  return Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch, duration, vibrato,
               elasticity)
      .SetTarget(transform);
}

}  // namespace engine
