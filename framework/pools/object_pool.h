#pragma once
// Keeps every object it ever made and hands out the oldest free one, making one more when none is.
// Objects are shared: Clear only forgets them, whoever still holds one keeps it alive.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "framework/pools/pool_object.h"

namespace framework {

template <typename T>
class ObjectPool {
 public:
  using Factory = std::function<std::shared_ptr<T>()>;

  ObjectPool(int startNumber, Factory createInstanceMethodRef) : createInstanceMethod(std::move(createInstanceMethodRef)) {
    Init(startNumber);
  }

  void Init(int startNumber) {
    objectsList_.clear();
    objectsList_.reserve(static_cast<size_t>(startNumber > 0 ? startNumber : 0));
    for (int n = 0; n < startNumber; ++n) CreateNewObject();
  }

  // The first free object in creation order, else a new one. The scan is bounded by the list itself,
  // so an Init that takes from this pool, or a factory that throws, cannot push it out of range.
  T& GetObjectFromPool() {
    for (size_t i = 0; i < objectsList_.size(); ++i)
      if (objectsList_[i]->CanBeUsed()) return *objectsList_[i];
    return CreateNewObject();
  }

  T& CreateNewObject() {
    std::shared_ptr<T> object = createInstanceMethod();
    if (!object) throw engine::NullReferenceError("The pool's factory made no object.");
    object->Init();
    objectsList_.push_back(object);
    return *object;
  }

  template <typename F>
  void ExecuteOnAll(F&& function) {
    for (size_t i = 0; i < objectsList_.size(); ++i) function(*objectsList_[i]);
  }

  void Clear() { objectsList_.clear(); }

  const std::vector<std::shared_ptr<T>>& objectsList() const { return objectsList_; }
  int count() const { return static_cast<int>(objectsList_.size()); }

 private:
  std::vector<std::shared_ptr<T>> objectsList_;
  Factory createInstanceMethod;
};

}  // namespace framework
