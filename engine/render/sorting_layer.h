#pragma once
// Sorting layers by name: "Default" is 0; other names get their own identifiers on first use.
#include <string_view>

namespace engine {

class SortingLayer {
 public:
  static int NameToID(std::string_view name);
};

}  // namespace engine
