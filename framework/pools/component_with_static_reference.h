#pragma once
// A component placed in a scene and published in a static `Current()` (the window controller, the
// camera animator). Nothing clears it when the component goes: a destroyed one reads as none and the
// next `Current()` searches the loaded scenes again. Derived types that override OnCreate call
// ComponentWithStaticReference::OnCreate first.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace framework {

template <typename T>
class ComponentWithStaticReference : public engine::Component {
 public:
  static T* Current() { return FindOnSceneIfNull(); }

  static T* FindOnSceneIfNull() {
    if (!m_Current) m_Current = engine::Engine::Current().FindObjectOfType<T>();
    return m_Current.get();
  }

  bool IsOtherInstanceExists() const {
    const T* current = m_Current.get();
    return current != nullptr && current->instanceId() != instanceId();
  }

 protected:
  void OnCreate() override {
    if (IsOtherInstanceExists()) {
      engine::Destroy(&gameObject());
      return;
    }
    m_Current = GetComponent<T>();
  }

 private:
  static inline engine::Ref<T> m_Current;
};

}  // namespace framework
