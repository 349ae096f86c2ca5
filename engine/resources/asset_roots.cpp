/*
 * Picks the asset folders from the environment, then the executable's folder, then the paths built
 * into the program. The folder source has to be set before Find is called to have any effect on
 * it.
 */
#include "engine/resources/asset_roots.h"

#include <cstdlib>

#include "engine/resources/build_asset_roots.h"

namespace engine {
namespace {

std::filesystem::path Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

AssetRoots::FolderSource s_ExecutableFolderSource = nullptr;

}  // namespace

void AssetRoots::SetExecutableFolderSource(FolderSource source) { s_ExecutableFolderSource = source; }

AssetRoots AssetRoots::Find() {
  AssetRoots roots{Environment("RACE_GENERATED_ASSETS"), Environment("RACE_ASSETS")};
  // RACE_GENERATED_ASSETS alone is not enough: without RACE_ASSETS both variables are ignored.
  if (!roots.source.empty()) return roots;
  // Only a platform can say where the executable is; an unknown folder is never an installed game.
  const std::filesystem::path folder = s_ExecutableFolderSource != nullptr ? s_ExecutableFolderSource() : std::filesystem::path();
  return ForExecutableIn(folder);
}

AssetRoots AssetRoots::ForExecutableIn(const std::filesystem::path& executableFolder) {
  std::error_code error;
  const std::filesystem::path installed = executableFolder / "assets";
  // An empty folder would turn into the relative path "assets" and depend on the working folder.
  // The error_code overload makes a failed check count as no folder instead of throwing.
  if (!executableFolder.empty() && std::filesystem::is_directory(installed, error)) return AssetRoots{{}, installed};
  return AssetRoots{build::kGeneratedAssetsFolder, build::kSourceAssetsFolder};
}

}  // namespace engine
