/*
 * Picks the folder for saves by trying its sources in a fixed order and returning the first
 * non-empty path; the installed callback is asked only after the flag and the environment
 * variable.
 */
#include "engine/storage/data_folder.h"

#include <cstdlib>

#include "engine/core/app_options.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace engine {
namespace {

UserDataFolderSource s_UserDataFolderSource = nullptr;

}  // namespace

void SetUserDataFolderSource(UserDataFolderSource source) { s_UserDataFolderSource = source; }

std::filesystem::path DataFolder() {
  if (const std::string& flag = AppOptions::Get().dataDir; !flag.empty()) return flag;
  if (const char* variable = std::getenv("RACE_DATA_DIR"); variable != nullptr && *variable != '\0') return variable;
  // Stands when no source is installed; an installed one gets it by reference to fill in.
  std::string why = "no platform backend";
  if (s_UserDataFolderSource != nullptr) {
    std::filesystem::path folder = s_UserDataFolderSource(why);
    if (!folder.empty()) return folder;
  }
  Log::Error(Format("No per-user data folder ({0}); saving in the working folder.", why));
  return std::filesystem::current_path();
}

}  // namespace engine
