#include "engine/storage/data_folder.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace engine {

std::filesystem::path DataFolder() {
  if (const std::string& flag = AppOptions::Get().dataDir; !flag.empty()) return flag;
  if (const char* variable = std::getenv("RACE_DATA_DIR"); variable != nullptr && *variable != '\0') return variable;
  if (char* preferences = SDL_GetPrefPath("RaceGame", "RaceGame")) {
    std::filesystem::path folder = preferences;
    SDL_free(preferences);
    return folder;
  }
  Log::Error(Format("No per-user data folder ({0}); saving in the working folder.", SDL_GetError()));
  return std::filesystem::current_path();
}

}  // namespace engine
