#pragma once
// Runs every tween of one Engine. The manager is made on the first tween and lives as long as its
// engine; it is ticked by an engine frame hook in the input phase, right after the clock moves and
// before any component's Update, so game code in Update reads this frame's values and what it
// starts there begins on the next frame. (Not on the framework's Animations layer: the engine
// layer sits below the framework, and tweens must also run in tools and tests that make no ticker.)
//
// Tweens live in pooled slots that are reused: a running tween allocates nothing per frame; making
// one copies its callbacks once. A killed tween is released (its callbacks and captures freed) at
// the manager's next tick, never while one of its own callbacks runs. Each top-level tween's step
// is its own exception boundary: a throw is logged and kills only that tween.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ease.h"
#include "engine/anim/tween.h"
#include "engine/anim/tween_sequence.h"

namespace engine {

class Engine;
struct LifeToken;

// Up to four floats: a float, an int, a Vector2/3, a Color or a Quaternion (x, y, z, w).
struct TweenValue {
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

class TweenManager {
 public:
  // What a value tween writes between its start and end values.
  enum class Blend : uint8_t { Lerp, Rotation, Punch };

  struct ValueSetup {
    std::function<TweenValue()> getter;  // read once, at the first step
    std::function<void(const TweenValue&)> setter;
    TweenValue end;  // Punch: the punch offset
    int components = 1;
    Blend blend = Blend::Lerp;
    int vibrato = 10;
    float elasticity = 1.0f;
  };

  // The current engine's manager, made (and hooked into the engine) on first use.
  static TweenManager& Current();
  ~TweenManager();

  Tween CreateValue(ValueSetup setup, float duration);
  Sequence CreateSequence();

  // Number of tweens alive at top level (sequences count once).
  int ActiveCount() const;
  // Advances every tween by the frame's time. The engine hook calls it; tests may too.
  void Tick(float scaledDelta, float unscaledDelta);

 private:
  friend class Tween;
  friend class Sequence;
  struct Core;
  struct Entry {
    uint32_t slot = 0;
    float start = 0.0f;
    std::function<void()> callback;  // set for a callback entry
  };

  TweenManager();
  Core* Find(const Tween& handle) const;
  Core* FindControllable(const Tween& handle) const;
  Tween Allocate(Core*& core);
  void Release(Core& core);
  void Kill(Core& core);
  void Step(Core& core, float delta);
  bool Goto(Core& core, double elapsed, bool fireCallbacks);
  void GotoLocal(Core& core, float local, bool fireCallbacks);
  void ApplyValue(Core& core, float t);
  void SequenceTo(Core& sequence, float from, float to, bool fireCallbacks);
  void Rewind(Core& core);
  void Finish(Core& core);
  bool TargetLost(const Core& core) const;
  void Place(Core& sequence, float start, const Tween& tween);
  void CompactIfNeeded();
  template <typename Call>
  static void WithCore(const Tween& handle, bool controllable, Call&& call);

  std::vector<std::unique_ptr<Core>> slots_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // top-level tweens, in creation order
  std::vector<uint32_t> killed_;  // released at the next tick
  bool ticking_ = false;
};

}  // namespace engine
