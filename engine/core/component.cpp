/*
 * Passes a component's requests on: identity and tag lookups go to its GameObject, routines and
 * delayed calls to the current Engine. gameObject_ is used without a null test, so a component
 * must be attached first. SetEnabled alone changes the component's own state here.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
  return !destroyed() && enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again does nothing, so the hooks run only on a real change.
  if (enabled_ == enabled || destroyed()) return;
  enabled_ = enabled;
  // The flag is already stored, so a component not yet created or in an inactive object keeps the
  // choice without any hook running now. Storing it first also lets the hooks see the new value.
  if (!created_ || !gameObject_->activeInHierarchy()) return;
  Engine& engine = Engine::Current();
  if (enabled)
    engine.EnableComponent(*this);
  else
    engine.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }
void Component::StopAllRoutines() { Engine::Current().StopRoutinesOf(*this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return Engine::Current().IsRoutineRunning(handle); }

void Component::Invoke(std::string_view operation, float delay) {
  Engine::Current().AddInvocation(*this, operation, delay, -1.0f);
}
void Component::InvokeRepeating(std::string_view operation, float delay, float repeatRate) {
  Engine::Current().AddInvocation(*this, operation, delay, repeatRate);
}
void Component::CancelInvoke(std::string_view operation) { Engine::Current().CancelInvocations(*this, operation, false); }
// The empty name goes with the true flag, which selects all of this component's operations.
void Component::CancelInvoke() { Engine::Current().CancelInvocations(*this, {}, true); }
bool Component::IsInvoking(std::string_view operation) const {
  return Engine::Current().IsInvoking(*this, operation, false);
}
bool Component::IsInvoking() const { return Engine::Current().IsInvoking(*this, {}, true); }

std::string Component::TypeName() const {
  if (const ComponentType* type = ComponentRegistry::Of(*this)) return type->name();
  // *this is polymorphic, so typeid gives the most derived type.
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string result = status == 0 && demangled != nullptr ? demangled : mangled;
  // __cxa_demangle returns malloc'ed memory, freed only after the copy into result; free accepts
  // the null of a failed call.
  std::free(demangled);
  return result;
}

}  // namespace engine
