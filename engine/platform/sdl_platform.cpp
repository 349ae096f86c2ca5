/*
 * Supplies two folder lookups backed by SDL, which UseSdlPlatform registers as function pointers
 * for the asset and user data code to call.
 */
#include "engine/platform/sdl_platform.h"

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/resources/asset_roots.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

std::filesystem::path ExecutableFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::filesystem::current_path();
  std::filesystem::path folder = base;
  // SDL allocated this string and the caller must free it, which is possible once the path holds
  // its own copy.
  SDL_free(base);
  return folder;
}

std::filesystem::path PreferencesFolder(std::string& why) {
  char* preferences = SDL_GetPrefPath("RaceGame", "RaceGame");
  if (preferences == nullptr) {
    why = SDL_GetError();
    return {};
  }
  std::filesystem::path folder = preferences;
  SDL_free(preferences);
  return folder;
}

}  // namespace

void UseSdlPlatform() {
  AssetRoots::SetExecutableFolderSource(&ExecutableFolder);
  SetUserDataFolderSource(&PreferencesFolder);
}

}  // namespace engine
