#pragma once
// Base of plain singletons: `class EventManager : public Singletone<EventManager>`. The instance is
// made with T's parameterless constructor on first access and lives for the run (tests reset it
// through StaticInstances).
#include <memory>

#include "framework/utils/static_instances.h"

namespace framework {

template <typename T>
class Singletone {
 public:
  static T& Instance() { return EnsureInstanceCreated(); }
  static T& EnsureInstanceCreated() {
    if (!s_Instance) {
      s_Instance.reset(new T());
      StaticInstances::OnCreated([] { s_Instance.reset(); });
    }
    return *s_Instance;
  }
  static bool IsInstanceExists() { return s_Instance != nullptr; }

 protected:
  Singletone() = default;

 private:
  static inline std::unique_ptr<T> s_Instance;
};

}  // namespace framework
