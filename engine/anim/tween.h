#pragma once
// A handle to one running tween or sequence (see tween_manager.h for how they run). Handles are
// cheap copies; once the tween is killed (or completed with auto-kill) every call on a handle does
// nothing and the queries read false / 0. A default handle refers to nothing.
//
//   Tween t = Tweens::To([&] { return bar.Value(); }, [&](float v) { bar.SetValue(v); }, 1.0f, 0.5f);
//   t.SetEase(Ease::InSine).SetTarget(bar).OnComplete([&] { Done(); });
//   t.Kill();  // stops where it is: no end value, no OnComplete
#include <cstdint>
#include <functional>

#include "engine/anim/ease.h"

namespace engine {

class Object;

// Restart jumps back to the start at each loop; Yoyo plays every second loop backwards.
enum class LoopType { Restart = 0, Yoyo = 1 };

class Tween {
 public:
  Tween() = default;

  // Alive: not killed. Playing: alive, not paused and not complete.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds of one loop, or of all loops (-1: infinitely many).
  float Duration(bool includeLoops = true) const;
  // Seconds played since the start (after the delay), all loops together.
  float Elapsed() const;

  // Settings, meant for right after creation; a tween inside a sequence takes its timing from it.
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: 1 plays once, -1 forever. A sequence loops by restarting (Yoyo plays like Restart).
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // true: runs on unscaled time (menus while the game is frozen).
  Tween& SetUnscaledTime(bool unscaled);
  // false keeps a completed tween for Restart; the owner then kills it.
  Tween& SetAutoKill(bool autoKill);
  // Bound to an object: when it is destroyed the tween is killed silently at its next step.
  Tween& SetTarget(const Object& target);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  void Play();
  void Pause();
  // From the start again (the start values read at the first run are kept), playing.
  void Restart();
  // Jumps to the end value and runs OnComplete.
  void Complete();
  // Stops the tween for good; with complete, jumps to the end and runs OnComplete first.
  void Kill(bool complete = false);

  friend bool operator==(const Tween& a, const Tween& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }

 protected:
  friend class TweenManager;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // 0: refers to nothing
};

}  // namespace engine
