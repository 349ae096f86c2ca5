/*
 * Hands out property IDs from one table, counting up from 1 in order of first use, so an ID must
 * not be saved between runs.
 */
#include "engine/render/shader.h"

#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  // Hashing the view lets find() run without building a std::string.
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  if (auto it = ids.find(name); it != ids.end()) return it->second;
  const int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

}  // namespace engine
