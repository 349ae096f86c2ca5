#pragma once
// The ObjectPool contract for components: objects are made by instancing a template, and the pool
// keeps checked handles (the engine owns the objects). A template without a T stores a null entry;
// using it later throws engine::NullReferenceError.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/pools/object_template.h"

namespace framework {

template <typename T>
class ComponentObjectPool {
 public:
  ComponentObjectPool(ObjectTemplate prefab, engine::Transform* parent, int startNumber)
      : objectPrefab(std::move(prefab)), parentTransf(parent) {
    Init(startNumber);
  }

  void Init(int startNumber) {
    objectsList_.clear();
    objectsList_.reserve(static_cast<size_t>(startNumber > 0 ? startNumber : 0));
    for (int n = 0; n < startNumber; ++n) CreateNewObject();
  }

  // The first free object in creation order, else a new one; bounded by the list itself.
  T* GetObjectFromPool() {
    for (size_t i = 0; i < objectsList_.size(); ++i)
      if (objectsList_[i]->CanBeUsed()) return objectsList_[i].get();
    return CreateNewObject();
  }

  T* CreateNewObject() {
    engine::GameObject* instance = objectPrefab.instantiate ? objectPrefab.instantiate(parentTransf.get()) : nullptr;
    T* component = instance != nullptr ? instance->GetComponentInChildren<T>(true) : nullptr;
    if (component != nullptr) component->Init();
    objectsList_.push_back(component);
    return component;
  }

  // Makes objects until the pool holds `number`, so that many are taken at once without making one.
  void Reserve(int number) {
    objectsList_.reserve(static_cast<size_t>(number > 0 ? number : 0));
    while (count() < number) CreateNewObject();
  }

  template <typename F>
  void ExecuteOnAll(F&& function) {
    for (size_t i = 0; i < objectsList_.size(); ++i) function(*objectsList_[i]);
  }

  // Drops the objects that have been destroyed since, so none of them is handed out.
  void ForgetDestroyed() {
    std::erase_if(objectsList_, [](const engine::Ref<T>& object) { return object == nullptr; });
  }

  // Forgets the objects; they are neither stopped nor destroyed.
  void Clear() { objectsList_.clear(); }

  const std::vector<engine::Ref<T>>& objectsList() const { return objectsList_; }
  int count() const { return static_cast<int>(objectsList_.size()); }

 private:
  std::vector<engine::Ref<T>> objectsList_;
  ObjectTemplate objectPrefab;
  engine::Ref<engine::Transform> parentTransf;
};

}  // namespace framework
