#pragma once
// The single owner of touch handling: ticked on the Input layer, it forwards each tick to exactly
// one current input module while active. Modules are made once per type and reused.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "framework/pools/singletone.h"
#include "framework/update/updatable.h"
#include "game/race/input/idle_input_module.h"
#include "game/race/input/input_module_base.h"

namespace game {

class InputController : public framework::Singletone<InputController>, public framework::IUpdatable {
 public:
  bool CanBeRemovedFromUpdate() const override { return false; }
  // Ticks the current module, only while active.
  void UpdateObject(float deltaTime) override;

  bool IsActive() const { return m_IsActive; }
  void SetIsActive(bool active) { m_IsActive = active; }

  InputModuleBase& CurrentInputModule() const { return *currentInputModule; }
  void SetIdleInputModule() { SetCurrentInputModule(*idleInputModule, ShortTypeName(typeid(IdleInputModule))); }
  // The module of type T, made on first use, becomes current (its hooks run even when it already was).
  template <class T>
  T& SetInputModule() {
    std::unique_ptr<InputModuleBase>& module = inputModulesMap[std::type_index(typeid(T))];
    if (!module) module = std::make_unique<T>();
    SetCurrentInputModule(*module, ShortTypeName(typeid(T)));
    return static_cast<T&>(*module);
  }

  // Logs "CurrentInputModule: <b>{name}</b>".
  void DebugCurrentInputModuleName() const;

 private:
  friend class framework::Singletone<InputController>;
  InputController();

  void SetCurrentInputModule(InputModuleBase& module, std::string name);
  static std::string ShortTypeName(const std::type_info& type);

  std::unique_ptr<IdleInputModule> idleInputModule;
  InputModuleBase* currentInputModule = nullptr;
  std::string currentInputModuleName;
  std::unordered_map<std::type_index, std::unique_ptr<InputModuleBase>> inputModulesMap;
  bool m_IsActive = false;
};

}  // namespace game
