#pragma once
// Components live on a GameObject and receive the engine's lifecycle callbacks.
// Hooks: OnCreate (first activation), OnEnable, Start (before the first update), Update, LateUpdate,
// FixedUpdate, OnDisable, OnDestroy. Each call is an exception boundary: a throw is logged and ends
// that callback only.
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // The own enabled flag; hooks run only while it is set and the object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Same-object and hierarchy lookups, forwarded to the GameObject.
  // (The owner type is a template parameter so that these compile before GameObject is complete;
  // a file that calls them includes game_object.h.)
  template <typename T, typename Owner = GameObject>
  T* GetComponent() const {
    return static_cast<const Owner*>(gameObject_)->template GetComponent<T>();
  }
  template <typename T, typename Owner = GameObject>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<const Owner*>(gameObject_)->template GetComponentInChildren<T>(includeInactive);
  }
  template <typename T, typename Owner = GameObject>
  T* GetComponentInParent(bool includeInactive = false) const {
    return static_cast<const Owner*>(gameObject_)->template GetComponentInParent<T>(includeInactive);
  }

  // Routines run on this component and end when it is disabled, deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Delayed and repeating calls of this component's registered operations by name, in scaled time.
  void Invoke(std::string_view operation, float delay);
  void InvokeRepeating(std::string_view operation, float delay, float repeatRate);
  void CancelInvoke(std::string_view operation);
  void CancelInvoke();
  bool IsInvoking(std::string_view operation) const;
  bool IsInvoking() const;

  // The registered type name (see ComponentRegistry), or the C++ type name.
  std::string TypeName() const;

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Per-frame hooks cost nothing for components that do not override them.
  virtual void Update() { callbacks_ &= ~kUpdate; }
  virtual void LateUpdate() { callbacks_ &= ~kLateUpdate; }
  virtual void FixedUpdate() { callbacks_ &= ~kFixedUpdate; }

 private:
  friend class GameObject;
  friend class Engine;
  enum : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;      // OnCreate has run
  bool started_ = false;      // Start has run
  bool enabledHook_ = false;  // OnEnable ran without a matching OnDisable
  bool startQueued_ = false;
  bool freePending_ = false;
  unsigned callbacks_ = kUpdate | kLateUpdate | kFixedUpdate;
  // Slots in the engine's per-hook call lists (Update, LateUpdate, FixedUpdate); -1 when not in one.
  int callSlots_[3] = {-1, -1, -1};
};

}  // namespace engine

