/*
 * Reduces a component's type name to its last part, keeping template arguments whole.
 */
#include "framework/pools/type_name.h"

namespace framework {

std::string ShortTypeName(const engine::Component& component) {
  std::string name = component.TypeName();
  const size_t templateStart = name.find('<');
  // Searching back from the '<' skips separators inside the arguments: "a::Box<b::C>" gives
  // "Box<b::C>". Without a '<' the search covers the whole name.
  const size_t separator = name.rfind("::", templateStart);
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace framework
