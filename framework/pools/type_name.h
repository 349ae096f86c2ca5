#pragma once
// The name a component type goes by: its registered name, else its C++ name without namespaces.
#include <string>

#include "engine/core/component.h"

namespace framework {

std::string ShortTypeName(const engine::Component& component);

}  // namespace framework
