#pragma once
// A tween placed on an object in a template: what it animates on its own Transform, from where to
// where, how long, with which ease and loops. It restarts whenever it is enabled (with
// playOnEnable), pauses while disabled and dies with its component. Template operations: Play,
// Pause, Restart.
//
//   {"type": "TweenAnimationComponent", "fields": {"targetKind": 3, "to": {"x": 1.2, "y": 1.2, "z": 1},
//    "duration": 0.4, "ease": 3, "loops": -1, "loopType": 1}}
#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

// The integers are the JSON form.
enum class TweenTargetKind {
  LocalPosition = 0,
  Position = 1,
  LocalRotation = 2,  // Euler angles in degrees
  LocalScale = 3,
  PunchPosition = 4,  // `to` is the punch offset of the local position
  PunchScale = 5,     // `to` is the punch offset of the local scale
};

class TweenAnimationComponent final : public Component {
 public:
  // Resumes a paused run, or starts one.
  void Play();
  void Pause();
  // From the start again: `from` when useFrom is set, else where the first run started.
  void Restart();
  const Tween& tween() const { return tween_; }

  template <class V>
  void visit(V& v) {
    v("targetKind", targetKind);
    v("useFrom", useFrom);
    v("from", from);
    v("to", to);
    v("duration", duration);
    v("delay", delay);
    v("ease", ease);
    v("loops", loops);
    v("loopType", loopType);
    v("unscaledTime", unscaledTime);
    v("vibrato", vibrato);
    v("elasticity", elasticity);
    v("playOnEnable", playOnEnable);
  }

  TweenTargetKind targetKind = TweenTargetKind::LocalScale;
  bool useFrom = false;  // false: from the value the object has when the run starts
  Vector3 from;
  Vector3 to{1.0f, 1.0f, 1.0f};
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaledTime = false;
  int vibrato = 10;
  float elasticity = 1.0f;
  bool playOnEnable = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Create();
  void ApplyFrom();

  Tween tween_;
};

}  // namespace engine
