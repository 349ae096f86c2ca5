/*
 * Runs the game a frame at a time: RunFrame advances the clock, then drives component callbacks,
 * hooks, routines and delayed calls in a set order. Callbacks may add to the queues while these
 * are walked, so the callback loops go by index and removal first only marks an entry. Destroying
 * likewise marks objects and components; FreePending, at the frame's end, runs OnDestroy and
 * releases the memory, so raw pointers held during the frame stay usable until then. Component
 * callbacks run through Guard, so one that throws is logged and the frame goes on.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/routine_runner.h"
#include "engine/core/string_format.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Slack in seconds for rounding in summed deltas: a time of 0.99999995 already counts as having
// reached 1.0.
constexpr double kStepEpsilon = 1e-7;
constexpr size_t kPendingReserved = 256;
}  // namespace

// The initializer saves the engine that was current before the body replaces it, so engines nest
// and the destructor can restore the outer one.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  activeScene_ = &CreateScene("Untitled");
  // Room for the delayed calls and destroys a level keeps pending, so that one made during play
  // allocates nothing.
  invocations_.reserve(kPendingReserved);
  delayedDestroys_.reserve(kPendingReserved);
}

Engine::~Engine() {
  Engine* outer = g_current;
  g_current = this;  // hooks run during shutdown see this engine
  Shutdown();
  // If this engine was current, the one before it takes over; if another was current, that one
  // stays current.
  g_current = outer == this ? previous_ : outer;
}

void Engine::Shutdown() {
  // Only roots are destroyed here, since DestroyObjectNow takes their children along. The size is
  // read again each time because an OnDisable may create objects.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& object = *objects_[i];
    if (!object.destroyed() && object.transform().parent() == nullptr) DestroyObjectNow(object);
  }
  // Runs the OnDestroy hooks and frees the objects while the queues below still exist for those
  // hooks to use.
  FreePending();
  routines_.clear();
  invocations_.clear();
  // Loads and unloads still waiting are dropped without being carried out or reported as done.
  pendingLoads_.clear();
  pendingUnloads_.clear();
}

Engine& Engine::Current() {
  if (g_current == nullptr) throw NullReferenceError("No engine is running.");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::LogException(std::string_view where, std::string_view what) noexcept {
  // Formatting can itself throw, for instance when memory runs out; in a noexcept function that
  // would end the program, so the line is lost instead.
  try {
    Log::Error(Format("Exception in {0}: {1}", where, what));
  } catch (...) {
  }
}

// ---------------------------------------------------------------- frame loop

void Engine::RunFrame(float unscaledDelta) {
  // The negated comparison also catches NaN, which would otherwise poison every clock sum from
  // here on.
  if (!(unscaledDelta >= 0.0f) || !std::isfinite(unscaledDelta)) unscaledDelta = 0.0f;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = unscaledDelta;
  t.unscaledTime += unscaledDelta;
  // The cap applies before the scale: a 1 s hitch with a maximum of 0.1 and a scale of 0.5
  // advances game time by 0.05 s.
  t.frameDeltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = t.frameDeltaTime;
  t.time += t.frameDeltaTime;

  ProcessSceneLoads();
  RunHooks(FramePhase::Input);
  // Components made by a scene load or an input hook start here, so they can take part in this
  // frame's fixed steps.
  RunPendingStarts();
  RunFixedSteps();
  // Catches components created during the fixed steps, so that they start before their first
  // Update. Those created later wait for the next frame.
  RunPendingStarts();
  CallOnActive(kUpdateCalls, &Component::Update, "Update");
  ResumeRoutines(false);
  RunInvocations();
  CallOnActive(kLateUpdateCalls, &Component::LateUpdate, "LateUpdate");
  RunHooks(FramePhase::Render);
  ResumeRoutines(true);
  RunHooks(FramePhase::EndOfFrame);
  // Comes before FreePending so that objects falling due now are also freed in this frame.
  ProcessDelayedDestroys();
  FreePending();
}

void Engine::RunFixedSteps() {
  TimeState& t = time_;
  if (t.timeScale <= 0.0f) return;
  // Unused time carries over: with a step of 0.02 and a frame of 0.05, two steps run and 0.01
  // stays for the next frame.
  t.fixedAccumulator += t.frameDeltaTime;
  int steps = 0;
  while (t.fixedAccumulator + kStepEpsilon >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedTimeStep = true;
    // FixedUpdate and the physics hooks read the step length through deltaTime; the frame's own
    // value is put back after the loop.
    t.deltaTime = t.fixedDeltaTime;
    CallOnActive(kFixedUpdateCalls, &Component::FixedUpdate, "FixedUpdate");
    RunHooks(FramePhase::PhysicsStep);
    ++steps;
  }
  // A frame too long for the step cap drops its backlog instead of spiralling.
  if (t.fixedAccumulator >= t.fixedDeltaTime) t.fixedAccumulator = std::fmod(t.fixedAccumulator, t.fixedDeltaTime);
  // The epsilon can let a step run slightly early and leave a tiny negative remainder, which is
  // cut to 0.
  t.fixedAccumulator = std::max(0.0, t.fixedAccumulator);
  t.inFixedTimeStep = false;
  t.deltaTime = t.frameDeltaTime;
}

namespace {
// Maps a list index to its flag in callbacks_: 0 gives 1, 1 gives 2 and 2 gives 4. CallOnActive
// asserts at compile time that both enums agree.
constexpr unsigned CallBit(int list) { return 1u << list; }  // kUpdate, kLateUpdate, kFixedUpdate
}  // namespace

void Engine::CallOnActive(CallList list, void (Component::*hook)(), const char* what) {
  static_assert(CallBit(kUpdateCalls) == Component::kUpdate && CallBit(kLateUpdateCalls) == Component::kLateUpdate &&
                CallBit(kFixedUpdateCalls) == Component::kFixedUpdate);
  std::vector<Component*>& calls = callLists_[list];
  // A component enabled by a callback is appended and reached in this same pass, but skipped until
  // its Start has run. Null slots belong to components that left the list.
  for (size_t i = 0; i < calls.size(); ++i) {
    Component* c = calls[i];
    if (c == nullptr || !c->started_) continue;
    Guard(*c, what, [&] { (c->*hook)(); });
    // The base hook cleared its bit: the component does not override it and is not called again.
    if ((c->callbacks_ & CallBit(list)) == 0) LeaveCallList(*c, list);
  }
}

void Engine::LeaveCallList(Component& c, int list) {
  const int slot = c.callSlots_[list];
  if (slot < 0) return;
  // The slot is nulled, not erased, so a walk in progress keeps its place and the slots stored in
  // other components stay right.
  callLists_[list][static_cast<size_t>(slot)] = nullptr;
  c.callSlots_[list] = -1;
  callListsHaveGaps_ = true;
}

void Engine::RunPendingStarts() {
  // A Start that enables further components extends this list, and they are started in the same
  // pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c->freePending_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      c->startQueued_ = false;  // queued again when next enabled
      continue;
    }
    // Set before the call, so Start runs once even if it throws or switches its own component off
    // and on.
    c->started_ = true;
    Guard(*c, "Start", [&] { c->Start(); });
  }
  for (Component* c : pendingStart_)
    if (!c->freePending_ && c->started_) c->startQueued_ = false;
  std::erase_if(pendingStart_, [](Component* c) { return !c->startQueued_ || c->freePending_; });
}

Engine::HookToken Engine::AddHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookToken_, phase, std::move(hook)});
  return nextHookToken_++;
}

void Engine::RemoveHook(HookToken token) {
  // Emptying the call keeps the indices RunHooks is using; FreePending erases the entry later. An
  // unknown token does nothing.
  for (Hook& hook : hooks_)
    if (hook.token == token) hook.call = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].call) continue;
    // Running a copy matters: adding a hook may move the vector's storage, and a hook removing
    // itself would destroy the function being executed.
    auto call = hooks_[i].call;  // the hook may add or remove hooks
    Guard("frame hook", call);
  }
}

// ---------------------------------------------------------------- objects and lifecycle

Scene* Engine::SceneForNewObjects() { return loadingScene_ != nullptr ? loadingScene_ : activeScene_; }

// A new object joins its parent's scene; without a parent it goes to the scene being built, or
// else to the active one. A destroyed parent counts as none.
GameObject* Engine::NewObject(std::string name, Transform* parent, bool active) {
  if (parent != nullptr && parent->destroyed()) parent = nullptr;
  Scene* scene = parent != nullptr ? parent->gameObject().scene() : SceneForNewObjects();
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
  GameObject* raw = object.get();
  raw->activeSelf_ = active;
  objects_.push_back(std::move(object));
  if (parent != nullptr) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
  }
  // Comes after the parent link is made, because whether the object is active depends on its
  // ancestors too.
  raw->UpdateActiveInHierarchy();
  return raw;
}

void Engine::CallCreate(Component& c) {
  // Set before the hook so it cannot run twice. FreePending also relies on it: a component that
  // was never created gets no OnDestroy.
  c.created_ = true;
  Guard(c, "OnCreate", [&] { c.OnCreate(); });
}

void Engine::OnAttached(Component& c) {
  GameObject& object = c.gameObject();
  // On an inactive object nothing runs yet; Activate makes up for OnCreate and OnEnable when the
  // object is first switched on.
  if (!object.activeInHierarchy_) return;
  CallCreate(c);
  // Checked again because OnCreate may have deactivated the object, or disabled or destroyed the
  // component.
  if (object.activeInHierarchy_ && c.enabled_ && !c.destroyed()) EnableComponent(c);
}

void Engine::Activate(GameObject& object) {
  // Set first, so a component added by one of the hooks below is created and enabled by OnAttached
  // at once; this loop then finds it done and does not repeat its hooks. Both loops stop if a hook
  // deactivates the object.
  object.activeInHierarchy_ = true;
  for (size_t i = 0; i < object.components_.size() && object.activeInHierarchy_; ++i) {
    Component& c = *object.components_[i];
    // The transform gets no lifecycle hooks.
    if (&c == object.transform_ || c.destroyed()) continue;
    if (!c.created_) CallCreate(c);
    if (object.activeInHierarchy_ && c.enabled_ && !c.destroyed()) EnableComponent(c);
  }
  const auto& children = object.transform_->children_;
  for (size_t i = 0; i < children.size() && object.activeInHierarchy_; ++i) {
    GameObject& child = children[i]->gameObject();
    if (child.activeSelf_ && !child.activeInHierarchy_ && !child.destroyed()) Activate(child);
  }
}

// Switches off the object's own components, then its active children. activeSelf_ is left alone,
// so Activate later restores just the children that were on themselves.
void Engine::Deactivate(GameObject& object) {
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) DisableComponent(*object.components_[i]);
  const auto& children = object.transform_->children_;
  for (size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    if (child.activeInHierarchy_) Deactivate(child);
  }
}

void Engine::EnableComponent(Component& c) {
  // enabledHook_ pairs the hooks: no second OnEnable without an OnDisable between, and no
  // OnDisable without an earlier OnEnable.
  if (c.enabledHook_) return;
  c.enabledHook_ = true;
  for (int list = 0; list < kCallListCount; ++list) {
    if ((c.callbacks_ & CallBit(list)) == 0) continue;
    // The slot is the index the push below will fill, which lets LeaveCallList remove the
    // component without searching.
    c.callSlots_[list] = static_cast<int>(callLists_[list].size());
    callLists_[list].push_back(&c);
  }
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
  // Runs last, so an OnEnable that disables its own component finds the list entries there to
  // undo.
  Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void Engine::DisableComponent(Component& c) {
  if (!c.enabledHook_) return;
  // Cleared before OnDisable, so disabling again from inside the hook returns at once. started_
  // stays set, so a later enable does not repeat Start.
  c.enabledHook_ = false;
  for (int list = 0; list < kCallListCount; ++list) LeaveCallList(c, list);
  StopRoutinesOf(c);
  Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::DestroyObjectNow(GameObject& object) {
  if (object.destroyed()) return;
  // Deactivates the whole subtree first, so every OnDisable runs while the objects in it still
  // read as alive.
  if (object.activeInHierarchy_) Deactivate(object);
  // Children first, so that each reads as destroyed before its parent does.
  for (Transform* child : object.transform_->children_) DestroyObjectNow(child->gameObject());
  for (auto& c : object.components_) {
    if (c->destroyed()) continue;
    StopRoutinesOf(*c);
    // With the last argument true the empty name is ignored and every delayed call of the
    // component is cancelled.
    CancelInvocations(*c, {}, true);
    c->MarkDestroyed();
    c->freePending_ = true;
  }
  object.MarkDestroyed();
  object.freePending_ = true;
  freeNeeded_ = true;
}

void Engine::DestroyComponentNow(Component& c) {
  DisableComponent(c);
  // DisableComponent returns early for a component that was off, and OnDisable may have started a
  // routine, so this makes sure that none is left.
  StopRoutinesOf(c);
  CancelInvocations(c, {}, true);
  c.MarkDestroyed();
  c.freePending_ = true;
  freeNeeded_ = true;
}

void Engine::ProcessDelayedDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
    // A copy, because the destroy below can run hooks that queue more delayed destroys and move
    // the vector's storage.
    DelayedDestroy entry = delayedDestroys_[i];
    if (entry.token->object == nullptr) {
      delayedDestroys_[i].due = -1.0;  // gone already
      continue;
    }
    // Due times are in scaled game time, so a time scale of 0 holds delayed destroys back.
    if (time_.time + kStepEpsilon < entry.due) continue;
    delayedDestroys_[i].due = -1.0;
    if (entry.isObject)
      DestroyObjectNow(*static_cast<GameObject*>(entry.token->object));
    else
      DestroyComponentNow(*static_cast<Component*>(entry.token->object));
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0.0; });
}

void Engine::FreePending() {
  CleanRoutines();
  std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
  std::erase_if(hooks_, [](const Hook& h) { return !h.call; });
  // Most frames destroy nothing: the walks over every object and component run only when
  // something was.
  if (freeNeeded_) {
    // OnDestroy may destroy more; bounded so a cycle of re-creations cannot hang the frame.
    for (int pass = 0; freeNeeded_ && pass < 16; ++pass) {
      // Cleared before the walk so that a destroy made by an OnDestroy sets it again and brings
      // another pass.
      freeNeeded_ = false;
      for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        for (size_t k = 0; k < object.components_.size(); ++k) {
          Component& c = *object.components_[k];
          if (!c.freePending_ || !c.created_) continue;
          c.created_ = false;  // OnDestroy runs once
          if (&c != object.transform_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
      }
    }
    freeNeeded_ = false;  // past the bound, the rest is freed without its OnDestroy
    // This list holds raw pointers, so it must drop the dying components before they are freed
    // below.
    std::erase_if(pendingStart_, [](Component* c) { return c->freePending_; });
    for (auto& object : objects_)
      if (object->freePending_) {
        Transform* parent = object->transform_->parent_;
        // Needed only when the parent survives, which would otherwise keep a dangling child
        // pointer. A parent that is dying too takes its child list with it.
        if (parent != nullptr && !parent->gameObject().freePending_) object->transform_->DetachFromParent();
      } else if (std::erase_if(object->components_, [](const std::unique_ptr<Component>& c) { return c->freePending_; }) > 0) {
        ++object->componentsChangeCount_;
      }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->freePending_; });
  }
  CompactCallLists();
  // An unloaded scene is kept as long as an object still points to it, and goes once the last of
  // them has been freed.
  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& scene) {
    if (scene->loaded_ || scene.get() == activeScene_) return false;
    return std::none_of(objects_.begin(), objects_.end(), [&](const auto& o) { return o->scene_ == scene.get(); });
  });
}

void Engine::CompactCallLists() {
  if (!callListsHaveGaps_) return;
  callListsHaveGaps_ = false;
  for (int list = 0; list < kCallListCount; ++list) {
    std::vector<Component*>& calls = callLists_[list];
    // Closes the gaps in place and keeps the call order: A, null, C becomes A, C, and C's slot
    // changes from 2 to 1. It must not run while CallOnActive walks a list.
    size_t out = 0;
    for (Component* c : calls) {
      if (c == nullptr) continue;
      c->callSlots_[list] = static_cast<int>(out);
      calls[out++] = c;
    }
    calls.resize(out);
  }
}

// ---------------------------------------------------------------- scenes

Scene& Engine::CreateScene(std::string name) {
  // Each scene has its own allocation, so references to it survive growth of the vector. Creating
  // a scene does not make it active.
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), nextSceneHandle_++)));
  return *scenes_.back();
}

// Names need not be unique: the earliest created scene that is still loaded wins.
Scene* Engine::GetSceneByName(std::string_view name) {
  for (auto& scene : scenes_)
    if (scene->loaded_ && scene->name_ == name) return scene.get();
  return nullptr;
}

void Engine::RegisterSceneBuilder(std::string name, std::function<void(Scene&)> builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

// Only queues the request, which leaves the caller time to set completed on the result. An unknown
// name is reported when the load is carried out, not here.
std::shared_ptr<SceneLoadOperation> Engine::LoadScene(std::string name, LoadSceneMode mode) {
  auto operation = std::make_shared<SceneLoadOperation>();
  operation->sceneName = std::move(name);
  operation->mode = mode;
  pendingLoads_.push_back(operation);
  return operation;
}

std::shared_ptr<SceneUnloadOperation> Engine::UnloadSceneAsync(Scene& scene) {
  auto operation = std::make_shared<SceneUnloadOperation>();
  operation->scene = &scene;
  pendingUnloads_.push_back(operation);
  return operation;
}

void Engine::ProcessSceneLoads() {
  // Taking the queue first means that requests made by handlers during this pass wait for the next
  // frame. Unloads go before loads.
  auto unloads = std::move(pendingUnloads_);
  pendingUnloads_.clear();
  for (auto& operation : unloads) {
    if (operation->scene->loaded_) UnloadScene(*operation->scene);
    operation->isDone = true;
  }
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& operation : loads) CompleteSceneLoad(*operation);
}

void Engine::CompleteSceneLoad(SceneLoadOperation& operation) {
  auto builder = sceneBuilders_.find(operation.sceneName);
  if (builder == sceneBuilders_.end()) {
    Log::Error(Format("Scene '{0}' couldn't be loaded: it is not a known scene.", operation.sceneName));
    operation.isDone = true;
    if (operation.completed) Guard("scene load completion", [&] { operation.completed(operation); });
    return;
  }
  // Collected before the new scene is created, so that the new one is not among those to unload.
  std::vector<Scene*> replaced;
  if (operation.mode == LoadSceneMode::Single)
    for (auto& loaded : scenes_)
      if (loaded.get() != dontDestroyScene_ && loaded->loaded_) replaced.push_back(loaded.get());
  Scene& scene = CreateScene(operation.sceneName);
  // Must come before the unloads: UnloadScene would otherwise find its active scene gone and pick
  // another, or create an "Untitled" one.
  if (operation.mode == LoadSceneMode::Single) activeScene_ = &scene;
  for (Scene* old : replaced) UnloadScene(*old);
  // Sends root objects made by the builder to the new scene, even in an additive load where
  // another scene stays active.
  loadingScene_ = &scene;
  Guard("scene builder " + operation.sceneName, [&] { builder->second(scene); });
  loadingScene_ = nullptr;
  operation.isDone = true;
  operation.succeeded = true;
  operation.scene = &scene;
  sceneLoaded.Invoke(scene, operation.mode);
  if (operation.completed) Guard("scene load completion", [&] { operation.completed(operation); });
}

void Engine::UnloadScene(Scene& scene) {
  if (&scene == dontDestroyScene_) return;
  for (auto& object : objects_)
    if (object->scene_ == &scene && !object->destroyed() && object->transform_->parent_ == nullptr)
      DestroyObjectNow(*object);
  scene.loaded_ = false;
  sceneUnloaded.Invoke(scene);
  // The first other loaded scene in creation order takes over, then a fresh "Untitled" one, so
  // there is still an active scene. The scene that keeps objects across loads is not chosen.
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    for (auto& other : scenes_)
      if (other->loaded_ && other.get() != dontDestroyScene_) {
        activeScene_ = other.get();
        break;
      }
    if (activeScene_ == nullptr) activeScene_ = &CreateScene("Untitled");
  }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (dontDestroyScene_ == nullptr) dontDestroyScene_ = &CreateScene("DontDestroyOnLoad");
  Transform& root = object.transform_->root();
  if (&root != object.transform_) Log::Warning("DontDestroyOnLoad keeps root objects only; keeping the root.");
  // The whole tree moves, not just the given object. A single-mode load skips this scene and
  // UnloadScene refuses it.
  root.gameObject().SetSceneRecursive(dontDestroyScene_);
}

// Walks all objects of the current engine on each call; inactive roots are included, destroyed
// ones are not.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : Engine::Current().objects())
    if (object->scene() == this && !object->destroyed() && object->transform().parent() == nullptr)
      roots.push_back(object.get());
  return roots;
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.isActiveAndEnabled()) {
    Log::Error(Format("A routine couldn't be started on {0}: the component is inactive or destroyed.",
                      owner.destroyed() ? std::string("a destroyed component") : owner.TypeName()));
    return {};
  }
  // The runner has its own allocation, so the reference below holds when the routine starts others
  // and the vector grows.
  auto runner = std::make_unique<RoutineRunner>();
  RoutineRunner& r = *runner;
  r.id = nextRoutineId_++;
  r.owner = &owner;
  r.ownerToken = owner.lifeToken();
  r.root = routine.Release();
  r.root.promise().runner = &r;
  r.current = r.root;
  routines_.push_back(std::move(runner));
  // The routine's first part runs inside this call, up to its first wait, so it may already be
  // finished when the handle is returned.
  Resume(r);
  return {r.id};
}

void Engine::Resume(RoutineRunner& runner) {
  // While set, ResumeRoutines will not enter the routine again and CleanRoutines will not free it,
  // even if it stops itself or destroys its owner.
  runner.running = true;
  runner.current.resume();
  runner.running = false;
  if (runner.error) {
    std::exception_ptr error = std::exchange(runner.error, nullptr);
    // The owner's name can be read only while it is alive, which the token tells.
    std::string where = runner.ownerToken->object != nullptr ? runner.owner->TypeName() + " routine" : "routine";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      LogException(where, e.what());
    } catch (...) {
      LogException(where, "unknown exception");
    }
    runner.finished = true;
  }
}

void Engine::ResumeRoutines(bool endOfFrame) {
  const int frame = time_.frameCount;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineRunner* r = routines_[i].get();
    if (r->finished || r->stopped || r->running) continue;
    // Being disabled ends a routine for good; enabling the component again does not continue it.
    if (r->ownerToken->object == nullptr || !r->owner->isActiveAndEnabled()) {
      r->stopped = true;
      continue;
    }
    const WaitRequest& wait = r->wait;
    bool due = false;
    // This pass has no frame check, so a wait for the end of the frame made during Update ends in
    // the same frame.
    if (endOfFrame) {
      due = wait.kind == WaitKind::EndOfFrame;
    } else if (wait.kind != WaitKind::EndOfFrame && frame > wait.frame) {
      switch (wait.kind) {
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::Seconds: due = time_.time + kStepEpsilon >= wait.until; break;
        case WaitKind::SecondsRealtime: due = time_.unscaledTime + kStepEpsilon >= wait.until; break;
        case WaitKind::Until:
        case WaitKind::While: {
          bool holds = false;
          // Assumed until the predicate returns, so one that throws stops the routine instead of
          // being asked again each frame.
          bool failed = true;
          Guard(*r->owner, "routine wait", [&] {
            holds = wait.predicate();
            failed = false;
          });
          if (failed) r->stopped = true;
          due = !failed && (wait.kind == WaitKind::Until ? holds : !holds);
          break;
        }
        case WaitKind::EndOfFrame: break;
      }
    }
    if (due) Resume(*r);
  }
  CleanRoutines();
}

void Engine::CleanRoutines() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineRunner>& r) {
    return (r->finished || r->stopped || r->ownerToken->object == nullptr) && !r->running;
  });
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& r : routines_)
    if (r->id == handle.id) r->stopped = true;
}

void Engine::StopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r->owner == &owner) r->stopped = true;
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
  for (const auto& r : routines_)
    if (r->id == handle.id) return !r->finished && !r->stopped && r->ownerToken->object != nullptr;
  return false;
}

// ---------------------------------------------------------------- delayed calls by name

void Engine::AddInvocation(Component& owner, std::string_view operation, float delay, float repeatRate) {
  if (owner.destroyed()) return;
  const ComponentType* type = ComponentRegistry::Of(owner);
  // Checked when the call is queued, so a misspelt name is reported at once, and RunInvocations
  // can use its lookup without a check.
  if (type == nullptr || type->FindOperation(operation) == nullptr) {
    Log::Error(Format("{0} has no operation named '{1}' to call.", owner.TypeName(), operation));
    return;
  }
  // Exactly -1 marks a single call; 0 and other negative rates are refused.
  if (repeatRate == 0.0f || (repeatRate < 0.0f && repeatRate != -1.0f)) {
    Log::Error(Format("A repeating call of '{0}' needs a repeat rate above 0.", operation));
    return;
  }
  // A negative delay counts as 0, and the stored frame number keeps even that call from running
  // before the next frame.
  invocations_.push_back({&owner, owner.lifeToken(), std::string(operation), time_.time + std::max(0.0f, delay),
                          repeatRate, time_.frameCount});
}

void Engine::CancelInvocations(const Component& owner, std::string_view operation, bool all) {
  for (Invocation& i : invocations_)
    if (i.owner == &owner && (all || i.operation == operation)) i.cancelled = true;
}

// Asked from inside the operation, a single call reads as no longer pending, while a repeating one
// still does.
bool Engine::IsInvoking(const Component& owner, std::string_view operation, bool any) const {
  for (const Invocation& i : invocations_)
    if (!i.cancelled && i.owner == &owner && (any || i.operation == operation)) return true;
  return false;
}

void Engine::RunInvocations() {
  for (size_t i = 0; i < invocations_.size(); ++i) {
    Invocation& entry = invocations_[i];
    if (entry.cancelled) continue;
    if (entry.token->object == nullptr) {
      entry.cancelled = true;
      continue;
    }
    if (entry.frame >= time_.frameCount || time_.time + kStepEpsilon < entry.due) continue;
    // Only the object's state counts here: a disabled component on an active object still gets its
    // calls.
    if (!entry.owner->gameObject().activeInHierarchy()) continue;  // waits until its object is active again
    // Copied because the operation may queue further calls, which can move the vector and leave
    // entry dangling.
    Component* owner = entry.owner;
    std::string operation = entry.operation;
    if (entry.repeatRate > 0.0f) {
      // Counts from the due time, not from now, so lateness does not add up: due at 1.0 with a
      // rate of 0.5 and called at 1.02, it is next due at 1.5. Called at 3.2 after a long pause,
      // it is next due at 3.7.
      entry.due += entry.repeatRate;
      // Periods missed while its object was switched off are dropped, not made up one a frame.
      if (entry.due + kStepEpsilon < time_.time) entry.due = time_.time + entry.repeatRate;
    } else {
      // Marked before the call, so an operation that queues itself again adds a fresh entry that
      // survives the cleanup below.
      entry.cancelled = true;
    }
    const ComponentType::Call* call = ComponentRegistry::Of(*owner)->FindOperation(operation);
    Guard(*owner, operation.c_str(), [&] { (*call)(*owner); });
  }
  std::erase_if(invocations_, [](const Invocation& i) { return i.cancelled; });
}

}  // namespace engine
