#pragma once
// Base of scene objects and components: identity, name and the liveness token behind weak handles.
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class NullReferenceError : public std::runtime_error {
 public:
  explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

class Object;

// Shared by an object and every handle to it; cleared the moment the object is destroyed.
struct LifeToken {
  Object* object = nullptr;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int instanceId() const { return instanceId_; }
  // True from the moment Destroy is called: the object then reads as null everywhere.
  bool destroyed() const { return token_->object == nullptr; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

 protected:
  Object();
  void MarkDestroyed() { token_->object = nullptr; }

 private:
  std::shared_ptr<LifeToken> token_;
  int instanceId_;
};

// Checked weak handle. A destroyed (or never set) target reads as null; dereferencing it throws.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: handles are made from raw pointers everywhere
    if (target != nullptr && !target->destroyed()) {
      token_ = target->lifeToken();
      target_ = target;
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The target, or nullptr once it has been destroyed.
  T* get() const { return token_ && token_->object != nullptr ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  T& Checked() const {
    T* target = get();
    if (target == nullptr) throw NullReferenceError("The object has been destroyed or was never set.");
    return *target;
  }
  void Reset() {
    token_.reset();
    target_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<LifeToken> token_;
  T* target_ = nullptr;
};

// True for a null pointer or a destroyed object.
inline bool IsNull(const Object* object) { return object == nullptr || object->destroyed(); }

}  // namespace engine
