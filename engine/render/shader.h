#pragma once
// Shader property names as small integers, so per-frame property writes never compare strings.
#include <string_view>

namespace engine {

class Shader {
 public:
  // The same name always gives the same ID for the whole run; different names never share one.
  static int PropertyToID(std::string_view name);
};

}  // namespace engine
