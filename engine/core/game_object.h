#pragma once
// A named scene object: an own active flag, tag, layer, a Transform and components it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an object in the active scene (or under `parent`). The engine owns it; keep a Ref.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr, bool active = true);
  // First active object with that name / tag over the loaded scenes; null when none.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // Adds a component made elsewhere (by a template or a registry factory).
  Component* AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed()) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed()) out.push_back(t);
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // This object first, then its descendants depth first in child order; inactive objects are
  // searched only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children())
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (destroyed() || (!includeInactive && !activeInHierarchy_)) return;
    GetComponents(out);
    for (Transform* child : transform_->children())
      child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its parents upwards.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
      const GameObject& object = t->gameObject();
      if (!includeInactive && !object.activeInHierarchy_) continue;
      if (T* found = object.GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Moves on whenever a component is added to or freed from this object, so a cache of what the
  // components are (which of them implement an interface) knows when to look again.
  uint32_t componentsChangeCount() const { return componentsChangeCount_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  GameObject(std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy();
  void SetSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool freePending_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsChangeCount_ = 0;
};

// Destroys the object (with its children) or the component: it reads as null at once and leaves
// every callback list now; its memory and OnDestroy follow at the end of the frame, or after
// `delay` seconds of scaled time.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);

}  // namespace engine
