#pragma once
// Tweens, intervals and callbacks on one timeline, played as one tween. A tween placed in a
// sequence is driven by it: its own Play, Pause and Kill do nothing, and it reads its start value
// when the sequence first reaches it (so each step starts where the one before ended).
//
//   Sequence punch = Sequence::Create();
//   punch.Append(UiTweens::SizeDelta(rect, size * 2.2f, 0.05f)).Append(UiTweens::SizeDelta(rect, size, 0.2f));
//   punch.SetAutoKill(false);   // kept for punch.Restart()
#include <functional>

#include "engine/anim/tween.h"

namespace engine {

class Sequence final : public Tween {
 public:
  Sequence() = default;
  static Sequence Create();

  // After everything placed so far.
  Sequence& Append(Tween tween);
  // At the same time as the last tween appended (or inserted).
  Sequence& Join(Tween tween);
  // At `seconds` from the sequence start.
  Sequence& Insert(float seconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  friend class TweenManager;
  Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
};

}  // namespace engine
