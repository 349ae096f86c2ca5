#pragma once
// Making tweens: over a getter/setter pair of any animated value, or the Transform shortcuts.
// Every tween starts playing on the next engine frame, with kDefaultEase, and reads its start
// value at its first step (after its delay). Shortcuts bind the tween to their target, so a
// destroyed target stops its tween silently; getter/setter tweens over an object should call
// SetTarget themselves.
//
//   Tweens::To([&] { return counter; }, [&](int v) { label.SetValue(v); }, 250, 1.0f);
//   Tweens::Move(car.transform(), arrivalPoint, 1.5f);      // world position
//   Tweens::PunchScale(icon.transform(), {0.2f, 0.2f, 0.0f}, 0.3f);
#include <functional>

#include "engine/anim/tween.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

struct Tweens {
  template <typename T>
  using Getter = std::function<T()>;
  template <typename T>
  using Setter = std::function<void(T)>;

  static Tween To(Getter<float> getter, Setter<float> setter, float end, float duration);
  // Written rounded to the nearest integer (half to even).
  static Tween To(Getter<int> getter, Setter<int> setter, int end, float duration);
  static Tween To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration);
  static Tween To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 end, float duration);
  static Tween To(Getter<Color> getter, Setter<Color> setter, Color end, float duration);

  // Swings the value out by `punch` and back, `vibrato` times, past the start by `elasticity`
  // (0..1) of each swing, ending exactly where it started. Eases do not apply.
  static Tween Punch(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
  static Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);

  static Tween Move(Transform& transform, Vector3 end, float duration);
  static Tween LocalMove(Transform& transform, Vector3 end, float duration);
  static Tween Scale(Transform& transform, Vector3 end, float duration);
  static Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, Vector3{end, end, end}, duration); }
  // Euler angles in degrees; the rotation takes the shorter way.
  static Tween Rotate(Transform& transform, Vector3 endEuler, float duration);
  static Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration);
  static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
};

}  // namespace engine
