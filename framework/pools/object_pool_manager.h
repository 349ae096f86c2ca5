#pragma once
// A scene component holding several component pools by template name:
//   class EffectsPool : public ObjectPoolManager<EffectsPool, ObjectInPoolData, PooledEffect> {};
// The component becomes the instance when it is created; Init builds the pools from the entries.
// Derived types that override OnCreate call ObjectPoolManager::OnCreate first.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/pools/multiple_objects_pool.h"

namespace framework {

template <typename TManager, typename TData, typename T>
class ObjectPoolManager : public engine::Component {
 public:
  std::vector<TData> objectsInPoolData;

  virtual void Init() { objectsPool = std::make_unique<MultipleObjectsPool<TData, T>>(objectsInPoolData, nullptr); }

  // The live instance, or null.
  static TManager* Current() { return instance.get(); }

  // Null while there is no live instance or its pools are not built.
  static T* GetObjectByName(std::string_view objectName) {
    TManager* manager = instance.get();
    if (manager == nullptr || !manager->objectsPool) return nullptr;
    return manager->objectsPool->GetObjectFromPoolByName(objectName);
  }

 protected:
  void OnCreate() override { instance = static_cast<TManager*>(this); }

  std::unique_ptr<MultipleObjectsPool<TData, T>> objectsPool;

 private:
  static inline engine::Ref<TManager> instance;
};

}  // namespace framework
