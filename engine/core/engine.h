#pragma once
// The running engine: owns scenes and objects, the clock, routines, delayed calls and the frame loop.
// Exactly one is current at a time; tests make their own and step frames with chosen deltas.
//
// Frame order: scene loads due; input hooks; 0..n fixed steps (each: FixedUpdate callbacks, then the
// physics hooks: world step, trigger and collision callbacks); Start of new components; Update
// callbacks; routines; delayed calls by name; LateUpdate callbacks; render hooks; end of frame
// (routines waiting for it, end-of-frame hooks, deferred destroys).
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

enum class FramePhase { Input, PhysicsStep, Render, EndOfFrame };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; throws when there is none.
  static Engine& Current();
  static bool Exists();

  // Destroys every object (their OnDisable and OnDestroy run) and ends every routine. The destructor
  // does it too; call it first when the hooks use things that die before the engine.
  void Shutdown();

  // Runs one frame; `unscaledDelta` is the real time since the last frame, in seconds.
  void RunFrame(float unscaledDelta);
  void RunFrames(int count, float unscaledDelta) {
    for (int i = 0; i < count; ++i) RunFrame(unscaledDelta);
  }

  TimeState& time() { return time_; }

  // Hooks of the platform modules (input polling, physics world step, rendering).
  using HookToken = uint64_t;
  HookToken AddHook(FramePhase phase, std::function<void()> hook);
  void RemoveHook(HookToken token);
  // Keeps a platform module's state (the physics world) until this engine is destroyed; it goes
  // after the engine's objects, which may still reach it while they are destroyed.
  void KeepUntilDestroyed(std::shared_ptr<void> state) { kept_.push_back(std::move(state)); }

  // Scenes.
  Scene& activeScene() { return *activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  Scene& CreateScene(std::string name);
  Scene* GetSceneByName(std::string_view name);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  void RegisterSceneBuilder(std::string name, std::function<void(Scene&)> builder);
  // Done at the start of a later frame. Single mode destroys every object not kept across loads.
  std::shared_ptr<SceneLoadOperation> LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadScene(Scene& scene);
  // Done at the start of a later frame, with the loads due; a scene already unloaded by then is
  // left alone.
  std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(Scene& scene);
  void DontDestroyOnLoad(GameObject& object);
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;

  // Objects.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : objects_) {
      if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
      if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
      object->GetComponents(out);
    }
    return out;
  }

  // Runs `call` as one engine callback: an exception is logged with `what` and goes no further.
  template <typename Call>
  static void Guard(std::string_view what, Call&& call) noexcept {
    try {
      call();
    } catch (const std::exception& e) {
      LogException(what, e.what());
    } catch (...) {
      LogException(what, "unknown exception");
    }
  }
  template <typename Call>
  static void Guard(const Component& component, const char* hook, Call&& call) noexcept {
    try {
      call();
    } catch (const std::exception& e) {
      LogException(component.TypeName() + "." + hook, e.what());
    } catch (...) {
      LogException(component.TypeName() + "." + hook, "unknown exception");
    }
  }
  static void LogException(std::string_view where, std::string_view what) noexcept;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*, float);
  friend struct Routine::promise_type;
  friend struct detail::WaitAwaiter;

  struct Invocation {
    Component* owner;
    std::shared_ptr<LifeToken> token;
    std::string operation;
    double due;
    float repeatRate;  // < 0: once
    int frame;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    std::shared_ptr<LifeToken> token;
    bool isObject;
    double due;
  };
  struct Hook {
    HookToken token;
    FramePhase phase;
    std::function<void()> call;
  };

  GameObject* NewObject(std::string name, Transform* parent, bool active);
  Scene* SceneForNewObjects();

  // Lifecycle.
  void OnAttached(Component& component);
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void CallCreate(Component& component);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void FreePending();

  // Routines and invocations.
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component& owner);
  bool IsRoutineRunning(RoutineHandle handle) const;
  void ResumeRoutines(bool endOfFrame);
  void Resume(RoutineRunner& runner);
  void AddInvocation(Component& owner, std::string_view operation, float delay, float repeatRate);
  void CancelInvocations(const Component& owner, std::string_view operation, bool all);
  bool IsInvoking(const Component& owner, std::string_view operation, bool any) const;
  void RunInvocations();

  void RunHooks(FramePhase phase);
  void RunPendingStarts();
  // The per-frame hooks, each with its own list of the enabled components that still override it.
  enum CallList { kUpdateCalls, kLateUpdateCalls, kFixedUpdateCalls, kCallListCount };
  void CallOnActive(CallList list, void (Component::*hook)(), const char* what);
  void LeaveCallList(Component& component, int list);
  void CompactCallLists();
  void CleanRoutines();
  void RunFixedSteps();
  void ProcessSceneLoads();
  void CompleteSceneLoad(SceneLoadOperation& operation);
  void ProcessDelayedDestroys();

  TimeState time_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* dontDestroyScene_ = nullptr;
  Scene* loadingScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::unordered_map<std::string, std::function<void(Scene&)>> sceneBuilders_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pendingLoads_;
  std::vector<std::shared_ptr<SceneUnloadOperation>> pendingUnloads_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Enabled components per hook, in enable order; a component leaves a list when it is disabled or
  // its base hook runs (it does not override it). Null slots are compacted at the frame's end.
  std::vector<Component*> callLists_[kCallListCount];
  bool callListsHaveGaps_ = false;
  std::vector<Component*> pendingStart_;
  bool freeNeeded_ = false;  // something was destroyed: the frame's end walks the objects to free it
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::unique_ptr<RoutineRunner>> routines_;
  uint64_t nextRoutineId_ = 1;
  std::vector<Invocation> invocations_;

  std::vector<Hook> hooks_;
  HookToken nextHookToken_ = 1;
  Engine* previous_ = nullptr;
  std::vector<std::shared_ptr<void>> kept_;  // last member: released first, while hooks still exist
};

}  // namespace engine
