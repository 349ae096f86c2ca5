/*
 * Construction turns the entries into a list of named pools, and that list does not change
 * afterwards. A request goes by name to one pool, which picks a free object or makes another, so a
 * pool can outgrow its start count. Where pooled objects may have been destroyed, ForgetDestroyed
 * has to run before objects are taken or visited, since the pools dereference their stored
 * handles.
 */
#pragma once
// Several component pools, one per template, found by the template's name.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/pools/component_object_pool.h"

namespace framework {

class IPoolObjectData {
 public:
  virtual ~IPoolObjectData() = default;
  virtual const ObjectTemplate& Prefab() const = 0;
  virtual int StartCount() const = 0;
};

struct ObjectInPoolData : IPoolObjectData {
  ObjectTemplate m_Prefab;
  int m_StartCount = 0;
  const ObjectTemplate& Prefab() const override { return m_Prefab; }
  int StartCount() const override { return m_StartCount; }
};

template <typename TData, typename T>
class MultipleObjectsPool {
 public:
  // Throws std::invalid_argument when two entries have templates of one name.
  MultipleObjectsPool(const std::vector<TData>& poolObjectsData, engine::Transform* parent) {
    for (const TData& data : poolObjectsData) {
      // Reading through the base reference requires TData to derive from IPoolObjectData and uses
      // its virtual getters, whatever else TData declares.
      const IPoolObjectData& entry = data;
      if (Find(entry.Prefab().name) != nullptr)
        throw std::invalid_argument("A pool with the same template name has already been added.");
      // The pool makes its start objects right here, under the shared parent; a start count of
      // zero or less gives an empty pool that fills on demand.
      objectsPoolsMap.emplace_back(entry.Prefab().name,
                                   std::make_unique<ComponentObjectPool<T>>(entry.Prefab(), parent, entry.StartCount()));
    }
  }

  // Null for a name that has no pool.
  T* GetObjectFromPoolByName(std::string_view name) {
    ComponentObjectPool<T>* pool = Find(name);
    return pool != nullptr ? pool->GetObjectFromPool() : nullptr;
  }

  bool HasPool(std::string_view name) const { return Find(name) != nullptr; }

  void ForgetDestroyed() {
    for (auto& [name, pool] : objectsPoolsMap) pool->ForgetDestroyed();
  }

  // A snapshot of handles, grouped by pool in entry order: pools holding 3 and 2 objects give five
  // handles, the first pool's at 0 to 2. Null entries are copied too.
  std::vector<engine::Ref<T>> GetAllObjectsInPool() const {
    std::vector<engine::Ref<T>> all;
    for (const auto& [name, pool] : objectsPoolsMap)
      all.insert(all.end(), pool->objectsList().begin(), pool->objectsList().end());
    return all;
  }

  template <typename F>
  void ExecuteOnAll(F&& function) {
    // Passed on as an lvalue and not forwarded, because the same function object is used again for
    // the next pool.
    for (auto& [name, pool] : objectsPoolsMap) pool->ExecuteOnAll(function);
  }

 private:
  // A linear search with exact, case-sensitive comparison. The returned pointer is still owned by
  // the list.
  ComponentObjectPool<T>* Find(std::string_view name) const {
    for (const auto& [poolName, pool] : objectsPoolsMap)
      if (poolName == name) return pool.get();
    return nullptr;
  }
  // In the order of the entries.
  std::vector<std::pair<std::string, std::unique_ptr<ComponentObjectPool<T>>>> objectsPoolsMap;
};

}  // namespace framework
