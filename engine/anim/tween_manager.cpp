/*
 * Runs tweens and sequences: a handle names a slot and a generation, and the manager holds the
 * state in a Core per slot. Control goes from Tick to Step (target and delay), Goto (loops) and
 * GotoLocal, which ends in ApplyValue for a value or in SequenceTo for a sequence; that calls Goto
 * again for its children. Killing only marks a Core, and a later Tick recycles the slot, so
 * callbacks may kill or create tweens while the walk still holds references. A tween placed in a
 * sequence is driven by that sequence alone.
 */
#include "engine/anim/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"

namespace engine {

struct TweenManager::Core {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool used = false;
  bool killed = false;
  bool paused = false;
  bool started = false;   // the start value has been read
  bool complete = false;
  bool autoKill = true;
  bool unscaled = false;
  bool inSequence = false;
  bool isSequence = false;
  bool fresh = true;      // a sequence that has not stepped since its (re)start
  bool hasTarget = false;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  int loopIndex = 0;
  float duration = 0.0f;
  float delay = 0.0f;
  float delayLeft = 0.0f;
  float local = 0.0f;     // a sequence's position in its current loop
  float lastStart = 0.0f; // a sequence's start of the last tween placed (for Join)
  double elapsed = 0.0;
  ValueSetup value;
  TweenValue from;
  std::shared_ptr<LifeToken> target;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::vector<Entry> entries;

  // Infinity for endless loops, so Goto's comparison with the elapsed time never reports such a
  // tween as done.
  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * loops;
  }
};

namespace {

constexpr int kPreallocatedSlots = 64;
constexpr float kTwoPi = 6.28318530718f;

// Raw pointers only: the engine owns the manager through KeepUntilDestroyed, and the manager's
// destructor takes its entry out of the list.
struct Registered {
  Engine* engine;
  TweenManager* manager;
};
std::vector<Registered>& Managers() {
  static std::vector<Registered> managers;
  return managers;
}
// Unique across managers, so a handle from a finished engine never matches a new tween.
uint32_t NextGeneration() {
  static uint32_t next = 0;
  // Skips 0 when the counter wraps, since generation 0 marks a handle that refers to nothing.
  if (++next == 0) ++next;
  return next;
}

template <typename Call>
void Run(const std::function<Call>& callback) {
  if (callback) callback();
}

}  // namespace

TweenManager& TweenManager::Current() {
  Engine& engine = Engine::Current();
  for (const Registered& r : Managers())
    if (r.engine == &engine) return *r.manager;
  std::shared_ptr<TweenManager> manager(new TweenManager());
  engine.KeepUntilDestroyed(manager);
  TweenManager* raw = manager.get();
  // The hook is added once per engine, when its manager is first needed, and passes both deltas so
  // that each tween can pick its clock.
  engine.AddHook(FramePhase::Input, [raw] { raw->Tick(Time::deltaTime(), Time::unscaledDeltaTime()); });
  Managers().push_back({&engine, raw});
  return *raw;
}

TweenManager::TweenManager() {
  slots_.reserve(kPreallocatedSlots);
  free_.reserve(kPreallocatedSlots);
  active_.reserve(kPreallocatedSlots);
  killed_.reserve(kPreallocatedSlots);
  for (int i = 0; i < kPreallocatedSlots; ++i) {
    slots_.push_back(std::make_unique<Core>());
    slots_.back()->slot = static_cast<uint32_t>(i);
  }
  // Pushed backwards because Allocate takes from the end, so slot 0 is handed out first.
  for (int i = kPreallocatedSlots - 1; i >= 0; --i) free_.push_back(static_cast<uint32_t>(i));
}

TweenManager::~TweenManager() {
  auto& managers = Managers();
  managers.erase(std::remove_if(managers.begin(), managers.end(), [this](const Registered& r) { return r.manager == this; }),
                 managers.end());
}

Tween TweenManager::Allocate(Core*& core) {
  uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<uint32_t>(slots_.size());
    // Each Core has its own heap block, so a Core reference held during a step survives when a
    // callback makes a tween and `slots_` grows.
    slots_.push_back(std::make_unique<Core>());
    slots_.back()->slot = slot;
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  core = slots_[slot].get();
  core->used = true;
  // A fresh generation per use is what makes old handles to this slot stale.
  core->generation = NextGeneration();
  active_.push_back(slot);
  return Tween(slot, core->generation);
}

Tween TweenManager::CreateValue(ValueSetup setup, float duration) {
  Core* core = nullptr;
  Tween handle = Allocate(core);
  core->value = std::move(setup);
  core->duration = std::max(0.0f, duration);
  return handle;
}

Sequence TweenManager::CreateSequence() {
  Core* core = nullptr;
  const Tween handle = Allocate(core);
  core->isSequence = true;
  core->ease = Ease::Linear;
  return Sequence(handle.slot_, handle.generation_);
}

TweenManager::Core* TweenManager::Find(const Tween& handle) const {
  if (handle.generation_ == 0 || handle.slot_ >= slots_.size()) return nullptr;
  Core* core = slots_[handle.slot_].get();
  // A killed Core counts as gone at once, although its slot is recycled only later.
  return core->used && !core->killed && core->generation == handle.generation_ ? core : nullptr;
}

// For calls that change timing or playback; a tween inside a sequence refuses them, because its
// sequence owns both.
TweenManager::Core* TweenManager::FindControllable(const Tween& handle) const {
  Core* core = Find(handle);
  return core != nullptr && !core->inSequence ? core : nullptr;
}

int TweenManager::ActiveCount() const {
  int count = 0;
  for (const uint32_t slot : active_) {
    const Core& core = *slots_[slot];
    if (core.used && !core.killed && !core.inSequence) ++count;
  }
  return count;
}

void TweenManager::Kill(Core& core) {
  // Keeps a slot from entering `killed_` twice, which would put it on the free list twice and give
  // two tweens the same Core. The children die with their sequence.
  if (core.killed) return;
  core.killed = true;
  killed_.push_back(core.slot);
  for (const Entry& entry : core.entries)
    if (!entry.callback) Kill(*slots_[entry.slot]);
}

void TweenManager::Release(Core& core) {
  const uint32_t slot = core.slot;
  std::vector<Entry> entries = std::move(core.entries);
  entries.clear();
  // Resets every field, so the next tween in this slot inherits no callbacks, target or flags;
  // `used` becomes false, which the compaction relies on.
  core = Core();
  core.entries = std::move(entries);  // keeps its capacity for the next sequence
  core.slot = slot;
}

void TweenManager::CompactIfNeeded() {
  for (const uint32_t slot : killed_) {
    Release(*slots_[slot]);
    free_.push_back(slot);
  }
  const bool any = !killed_.empty();
  killed_.clear();
  // Nothing to remove unless a slot was released or a tween moved into a sequence since the last
  // pass.
  if (!any && std::none_of(active_.begin(), active_.end(), [this](uint32_t s) { return slots_[s]->inSequence; })) return;
  // Must follow the releases in the same call: a freed slot left in `active_` would be listed
  // twice after its reuse and step twice per tick. The order of the others is kept.
  active_.erase(std::remove_if(active_.begin(), active_.end(),
                               [this](uint32_t s) { return !slots_[s]->used || slots_[s]->inSequence; }),
                active_.end());
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  // A callback that leads back into Tick does nothing, so no tween steps twice within one walk.
  if (ticking_) return;
  ticking_ = true;
  CompactIfNeeded();
  const size_t count = active_.size();  // tweens made during the walk start on the next tick
  for (size_t i = 0; i < count; ++i) {
    Core& core = *slots_[active_[i]];
    if (core.killed || core.inSequence || core.paused || core.complete) continue;
    try {
      Step(core, core.unscaled ? unscaledDelta : scaledDelta);
    } catch (const std::exception& e) {
      // A throwing getter, setter or callback costs only its own tween; the others still step. For
      // a child the whole sequence is killed, since only the sequence is stepped here.
      Engine::LogException("Tween", e.what());
      Kill(core);
    } catch (...) {
      Engine::LogException("Tween", "unknown exception");
      Kill(core);
    }
  }
  ticking_ = false;
}

// A target already destroyed when SetTarget was called leaves `target` null with `hasTarget` set,
// which counts as lost too.
bool TweenManager::TargetLost(const Core& core) const { return core.hasTarget && (!core.target || core.target->object == nullptr); }

void TweenManager::Step(Core& core, float delta) {
  if (TargetLost(core)) {
    Kill(core);
    return;
  }
  if (core.delayLeft > 0.0f) {
    core.delayLeft -= delta;
    if (core.delayLeft > 0.0f) return;
    // With 0.1 s of delay left and a delta of 0.25 s, the tween starts 0.15 s in.
    delta = -core.delayLeft;  // the overshoot counts as played time
    core.delayLeft = 0.0f;
  }
  const bool done = Goto(core, core.elapsed + delta, true);
  // Callbacks run inside Goto may have killed the tween; it must then not complete as well.
  if (core.killed || !done) return;
  Finish(core);
}

void TweenManager::Finish(Core& core) {
  // Set before the callback, so a Complete called from within it returns at once instead of
  // recursing.
  core.complete = true;
  Run(core.onComplete);
  // A Restart from within onComplete lasts only with auto-kill off. Children stay alive, because
  // the sequence may loop or restart.
  if (core.autoKill && !core.inSequence) Kill(core);
}

// Splits the total time into a loop index and a position within it. With a duration of 0.5 and 3
// loops, 1.2 s is loop 2 at 0.2 s; 1.5 s or more is done, at the end of loop 2 rather than the
// start of a loop 3.
bool TweenManager::Goto(Core& core, double elapsed, bool fireCallbacks) {
  const double full = core.FullDuration();
  const bool done = elapsed >= full;
  elapsed = std::min(elapsed, full);
  int loop = 0;
  float local = core.duration;
  if (core.duration > 0.0f) {
    if (done) {
      loop = core.loops - 1;
    } else {
      loop = static_cast<int>(std::floor(elapsed / core.duration));
      local = static_cast<float>(elapsed - static_cast<double>(loop) * core.duration);
    }
  } else if (core.loops > 0) {
    loop = core.loops - 1;
  }
  if (core.isSequence && loop > core.loopIndex) {
    // Plays the rest of the current loop first, so its last callbacks and end values aren't lost
    // when a step crosses the border. Rewind clears the loop index and elapsed time, so both are
    // written after it.
    SequenceTo(core, core.local, core.duration, fireCallbacks);
    if (core.killed) return false;
    Rewind(core);
  }
  core.loopIndex = loop;
  core.elapsed = elapsed;
  // Odd loops run backwards: 0.2 s into a loop of 0.5 s becomes 0.3 s. A Yoyo with 2 loops
  // therefore ends on its start value.
  if (!core.isSequence && core.loopType == LoopType::Yoyo && loop % 2 == 1) local = core.duration - local;
  GotoLocal(core, local, fireCallbacks);
  return done && !core.killed;
}

void TweenManager::GotoLocal(Core& core, float local, bool fireCallbacks) {
  if (core.isSequence) {
    SequenceTo(core, core.local, local, fireCallbacks);
    core.local = local;
  } else {
    if (!core.started) {
      core.started = true;
      // The start value is read at the first run, not at creation, so a tween after a delay or
      // later in a sequence starts from what the value is by then. Rewind keeps it.
      if (core.value.getter) core.from = core.value.getter();
    }
    // A duration of 0 goes straight to the end value and avoids the division.
    ApplyValue(core, core.duration > 0.0f ? local / core.duration : 1.0f);
  }
  if (fireCallbacks && !core.killed) Run(core.onUpdate);
}

void TweenManager::ApplyValue(Core& core, float t) {
  const ValueSetup& setup = core.value;
  if (!setup.setter) return;
  TweenValue out = core.from;
  switch (setup.blend) {
    case Blend::Lerp: {
      const float e = EvaluateEase(core.ease, t);
      // `e` may leave 0..1 with the Back eases, so the result may pass either end.
      for (int i = 0; i < setup.components; ++i) out.v[i] = core.from.v[i] + (setup.end.v[i] - core.from.v[i]) * e;
      break;
    }
    case Blend::Rotation: {
      const float e = EvaluateEase(core.ease, t);
      const Quaternion a{core.from.v[0], core.from.v[1], core.from.v[2], core.from.v[3]};
      const Quaternion b{setup.end.v[0], setup.end.v[1], setup.end.v[2], setup.end.v[3]};
      const Quaternion q = Quaternion::SlerpUnclamped(a, b, e);
      out.v[0] = q.x;
      out.v[1] = q.y;
      out.v[2] = q.z;
      out.v[3] = q.w;
      break;
    }
    case Blend::Punch: {
      // Out along the punch, back past the start by `elasticity`, swinging `vibrato` times while
      // the swing dies down linearly; exactly the start value again at the end.
      float swing = std::sin(kTwoPi * static_cast<float>(std::max(1, setup.vibrato)) * t);
      // With vibrato 1 and elasticity 0.5, t = 0.25 gives 0.75 of the punch, and t = 0.75 gives
      // -0.125 of it. The ease plays no part here.
      if (swing < 0.0f) swing *= std::clamp(setup.elasticity, 0.0f, 1.0f);
      const float amount = t >= 1.0f ? 0.0f : (1.0f - t) * swing;
      for (int i = 0; i < setup.components; ++i) out.v[i] = core.from.v[i] + setup.end.v[i] * amount;
      break;
    }
  }
  setup.setter(out);
}

void TweenManager::SequenceTo(Core& sequence, float from, float to, bool fireCallbacks) {
  // Steps cover the times after `from` up to and including `to`, so a callback on a border runs
  // once. The first step also includes `from`; otherwise a callback at time 0 would never run.
  const bool fromInclusive = sequence.fresh;
  sequence.fresh = false;
  for (size_t i = 0; i < sequence.entries.size(); ++i) {  // by index: a callback may append
    const Entry& entry = sequence.entries[i];
    // Entries stand in the order they were added, not by time, so later ones still have to be
    // looked at.
    if (entry.start > to) continue;
    if (entry.callback) {
      if (entry.start > from || (fromInclusive && entry.start >= from)) {
        if (fireCallbacks) {
          const std::function<void()> callback = entry.callback;  // the entry may move
          callback();
        }
        if (sequence.killed) return;
      }
      continue;
    }
    Core& child = *slots_[entry.slot];
    // A finished child no longer writes, which leaves the value to a later tween of the same
    // property.
    if (child.complete) continue;
    if (TargetLost(child)) {
      Kill(sequence);
      return;
    }
    // The child's clock counts from its own start: a sequence at 0.8 s puts a child placed at 0.5
    // s at 0.3 s.
    if (Goto(child, static_cast<double>(to - entry.start), fireCallbacks)) {
      child.complete = true;
      if (fireCallbacks) Run(child.onComplete);
    }
    if (sequence.killed) return;
  }
}

void TweenManager::Rewind(Core& core) {
  if (core.isSequence) {
    // Backwards, so that when several children drive the same value, the earliest writes last and
    // its start value is the one that remains.
    for (auto it = core.entries.rbegin(); it != core.entries.rend(); ++it)
      if (!it->callback) Rewind(*slots_[it->slot]);
    core.local = 0.0f;
    core.fresh = true;
  } else if (core.started) {
    ApplyValue(core, 0.0f);
  }
  core.elapsed = 0.0;
  core.loopIndex = 0;
  core.complete = false;
  core.delayLeft = core.delay;
}

void TweenManager::Place(Core& sequence, float start, const Tween& tween) {
  Core* child = Find(tween);
  // A tween has one parent at most, and a sequence can't contain itself.
  if (child == nullptr || child->inSequence || child == &sequence) return;
  child->inSequence = true;
  child->paused = false;
  // The child's delay becomes part of its place: appended at 0.5 s with a delay of 0.2 s it starts
  // at 0.7 s, and a following Join starts there too.
  start += child->delay;
  child->delay = child->delayLeft = 0.0f;
  if (child->loops < 0) child->loops = 1;  // a sequence needs an end
  Entry entry;
  entry.slot = tween.slot_;
  entry.start = start;
  sequence.entries.push_back(std::move(entry));
  sequence.lastStart = start;
  sequence.duration = std::max(sequence.duration, start + static_cast<float>(child->FullDuration()));
}

// ------------------------------------------------------------------ handles

// Every call on a handle goes through these: nothing happens for a stale or empty handle.
template <typename Call>
void TweenManager::WithCore(const Tween& handle, bool controllable, Call&& call) {
  // Checked before Current, which needs a running engine; handles may outlive it.
  if (handle.generation_ == 0 || !Engine::Exists()) return;
  TweenManager& manager = Current();
  if (Core* core = controllable ? manager.FindControllable(handle) : manager.Find(handle)) call(manager, *core);
}

bool Tween::IsActive() const {
  bool active = false;
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core&) { active = true; });
  return active;
}

bool Tween::IsPlaying() const {
  bool playing = false;
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) { playing = !c.paused && !c.complete; });
  return playing;
}

bool Tween::IsComplete() const {
  bool complete = false;
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) { complete = c.complete; });
  return complete;
}

float Tween::Duration(bool includeLoops) const {
  float duration = 0.0f;
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) {
    duration = !includeLoops ? c.duration : c.loops < 0 ? -1.0f : static_cast<float>(c.FullDuration());
  });
  return duration;
}

float Tween::Elapsed() const {
  float elapsed = 0.0f;
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) { elapsed = static_cast<float>(c.elapsed); });
  return elapsed;
}

Tween& Tween::SetEase(Ease ease) {
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) { c.ease = ease; });
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenManager::WithCore(*this, true, [&](TweenManager&, TweenManager::Core& c) { c.delay = c.delayLeft = std::max(0.0f, seconds); });
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  TweenManager::WithCore(*this, true, [&](TweenManager&, TweenManager::Core& c) {
    // 0 becomes one loop and any negative count becomes -1.
    c.loops = loops < 0 ? -1 : std::max(1, loops);
    c.loopType = loopType;
  });
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  TweenManager::WithCore(*this, true, [&](TweenManager&, TweenManager::Core& c) { c.unscaled = unscaled; });
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  TweenManager::WithCore(*this, true, [&](TweenManager&, TweenManager::Core& c) { c.autoKill = autoKill; });
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) {
    c.hasTarget = true;
    c.target = target.destroyed() ? nullptr : target.lifeToken();
  });
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) { c.onUpdate = std::move(callback); });
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  TweenManager::WithCore(*this, false, [&](TweenManager&, TweenManager::Core& c) { c.onComplete = std::move(callback); });
  return *this;
}

void Tween::Play() {
  TweenManager::WithCore(*this, true, [](TweenManager&, TweenManager::Core& c) { c.paused = false; });
}

void Tween::Pause() {
  TweenManager::WithCore(*this, true, [](TweenManager&, TweenManager::Core& c) { c.paused = true; });
}

void Tween::Restart() {
  TweenManager::WithCore(*this, true, [](TweenManager& m, TweenManager::Core& c) {
    m.Rewind(c);
    c.paused = false;
  });
}

void Tween::Complete() {
  TweenManager::WithCore(*this, true, [](TweenManager& m, TweenManager::Core& c) {
    // Keeps onComplete from running twice on a tween that auto-kill left alive.
    if (c.complete) return;
    c.delayLeft = 0.0f;
    // An endless tween completes at the end of its current loop.
    const double end = c.loops < 0 ? static_cast<double>(c.duration) * (c.loopIndex + 1) : c.FullDuration();
    m.Goto(c, end, true);
    if (!c.killed) m.Finish(c);
  });
}

void Tween::Kill(bool complete) {
  if (complete) Complete();
  // After Complete with auto-kill this finds nothing; the call matters for tweens that are kept.
  TweenManager::WithCore(*this, true, [](TweenManager& m, TweenManager::Core& c) { m.Kill(c); });
}

Sequence Sequence::Create() { return TweenManager::Current().CreateSequence(); }

Sequence& Sequence::Append(Tween tween) {
  TweenManager::WithCore(*this, true, [&](TweenManager& m, TweenManager::Core& c) { m.Place(c, c.duration, tween); });
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenManager::WithCore(*this, true, [&](TweenManager& m, TweenManager::Core& c) { m.Place(c, c.lastStart, tween); });
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  TweenManager::WithCore(*this, true, [&](TweenManager& m, TweenManager::Core& c) { m.Place(c, std::max(0.0f, seconds), tween); });
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves, not `lastStart`: a Join after an interval still starts with the last tween
  // placed, while an Append starts after the gap.
  TweenManager::WithCore(*this, true, [&](TweenManager&, TweenManager::Core& c) { c.duration += std::max(0.0f, seconds); });
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  TweenManager::WithCore(*this, true, [&](TweenManager&, TweenManager::Core& c) {
    c.entries.push_back({0, c.duration, std::move(callback)});
  });
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  TweenManager::WithCore(*this, true, [&](TweenManager&, TweenManager::Core& c) {
    seconds = std::max(0.0f, seconds);
    c.entries.push_back({0, seconds, std::move(callback)});
    // Stretches the sequence so that the callback is reached: one at 2 s in a sequence of 1 s
    // makes it last 2 s.
    c.duration = std::max(c.duration, seconds);
  });
  return *this;
}

}  // namespace engine
