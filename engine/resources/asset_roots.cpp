#include "engine/resources/asset_roots.h"

#include <cstdlib>

#include <SDL.h>

namespace engine {
namespace {

std::filesystem::path Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::filesystem::current_path();
  std::filesystem::path folder = base;
  SDL_free(base);
  return folder;
}

}  // namespace

AssetRoots AssetRoots::Find() {
  AssetRoots roots{Environment("RACE_GENERATED_ASSETS"), Environment("RACE_ASSETS")};
  if (!roots.source.empty()) return roots;
  const std::filesystem::path executable = ExecutableFolder();
  std::error_code error;
  for (std::filesystem::path folder = executable;; folder = folder.parent_path()) {
    if (roots.generated.empty() && std::filesystem::exists(folder / "CMakeCache.txt", error))
      roots.generated = folder / "assets";
    if (std::filesystem::is_directory(folder / "assets", error) && std::filesystem::exists(folder / "CMakeLists.txt", error)) {
      roots.source = folder / "assets";
      return roots;
    }
    if (folder == folder.parent_path() || folder.empty()) break;
  }
  roots.source = executable / "assets";
  return roots;
}

}  // namespace engine
