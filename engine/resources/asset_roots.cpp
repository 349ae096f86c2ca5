#include "engine/resources/asset_roots.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/resources/build_asset_roots.h"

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
  return ForExecutableIn(ExecutableFolder());
}

AssetRoots AssetRoots::ForExecutableIn(const std::filesystem::path& executableFolder) {
  std::error_code error;
  const std::filesystem::path installed = executableFolder / "assets";
  if (std::filesystem::is_directory(installed, error)) return AssetRoots{{}, installed};
  return AssetRoots{build::kGeneratedAssetsFolder, build::kSourceAssetsFolder};
}

}  // namespace engine
