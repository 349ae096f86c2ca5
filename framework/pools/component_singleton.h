#pragma once
// Base of scene-component singletons: `class UpdatesSystem : public ComponentSingleton<UpdatesSystem>`.
// `Instance()` finds a placed one or makes a new persistent object named after the type. The
// instance is a checked handle, so it reads as none once its component is destroyed (with its scene,
// or with the engine). Derived types that override OnCreate call ComponentSingleton::OnCreate first.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "framework/pools/type_name.h"

namespace framework {

template <typename T>
class ComponentSingleton : public engine::Component {
 public:
  static T& Instance() { return *CreateInstanceIfNone(true); }

  static T* CreateInstanceIfNone(bool searchForInstanceOnSceneBeforeCreating) {
    if (s_Instance) return s_Instance.get();
    if (searchForInstanceOnSceneBeforeCreating) s_Instance = engine::Engine::Current().FindObjectOfType<T>();
    if (!s_Instance) CreateNewInstance();
    return s_Instance.get();
  }

  static void CreateNewInstance() {
    engine::GameObject* object = engine::GameObject::Create();
    T* component = object->AddComponent<T>();
    object->SetName(ShortTypeName(*component));
    engine::Engine::Current().DontDestroyOnLoad(*object);
    s_Instance = component;
  }

  // The stored instance, or null; never searches or creates.
  static T* CurrentInstance() { return s_Instance.get(); }

  bool IsOtherInstanceExists() const {
    const T* instance = s_Instance.get();
    return instance != nullptr && instance->instanceId() != instanceId();
  }

 protected:
  // A second copy placed in a scene removes its own object; it does not become the instance.
  void OnCreate() override {
    if (IsOtherInstanceExists()) engine::Destroy(&gameObject());
  }

 private:
  static inline engine::Ref<T> s_Instance;
};

}  // namespace framework
