#pragma once
// The per-user folder where the game keeps its saves.
#include <filesystem>
#include <string>

namespace engine {

// The --data-dir flag (AppOptions) when given, else the RACE_DATA_DIR environment variable (for
// tests and tools that parse no options), else the platform's per-user folder for this game (SDL's
// preference path, engine/platform), else the working folder (logged). Tests and benchmarks set
// one of the first two, so they never touch a player's saves.
std::filesystem::path DataFolder();

// The platform backend's per-user folder: empty, with the reason in `why`, when there is none.
using UserDataFolderSource = std::filesystem::path (*)(std::string& why);
void SetUserDataFolderSource(UserDataFolderSource source);

}  // namespace engine
