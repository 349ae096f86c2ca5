/*
 * Numbers sorting layers by the table's size at first use, so the first name after "Default" gets
 * 1.
 */
#include "engine/render/sorting_layer.h"

#include <string>
#include <unordered_map>

namespace engine {

int SortingLayer::NameToID(std::string_view name) {
  static std::unordered_map<std::string, int> ids{{"Default", 0}};
  const auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()));
  return it->second;
}

}  // namespace engine
