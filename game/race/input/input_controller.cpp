/*
 * Keeps one input module current and passes ticks to it while active. The constructor makes the
 * idle module current, so there is a module to tick before any other is chosen.
 */
#include "game/race/input/input_controller.h"

#include <cxxabi.h>

#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {

InputController::InputController() : idleInputModule(std::make_unique<IdleInputModule>()) {
  currentInputModule = idleInputModule.get();
  currentInputModuleName = ShortTypeName(typeid(IdleInputModule));
}

void InputController::UpdateObject(float /*deltaTime*/) {
  if (m_IsActive) currentInputModule->Update();
}

void InputController::SetCurrentInputModule(InputModuleBase& module, std::string name) {
  InputModuleBase* previous = currentInputModule;
  // The old module is disabled before the new one is enabled, and during both hooks
  // CurrentInputModule() still returns the old one. Choosing the current module again disables and
  // then enables it.
  if (previous != nullptr) previous->OnDisable();
  module.OnEnable(previous);
  currentInputModule = &module;
  currentInputModuleName = std::move(name);
}

void InputController::DebugCurrentInputModuleName() const {
  engine::Log::Info(engine::Format("CurrentInputModule: <b>{0}</b>", currentInputModuleName));
}

std::string InputController::ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The returned text is allocated with malloc, hence the free after copying it.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  // Keeps what follows the last scope: game::IdleInputModule becomes IdleInputModule.
  const size_t separator = name.rfind("::");
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace game
