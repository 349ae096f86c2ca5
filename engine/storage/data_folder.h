#pragma once
// The per-user folder where the game keeps its saves.
#include <filesystem>

namespace engine {

// The --data-dir flag (AppOptions) when given, else the RACE_DATA_DIR environment variable (for
// tests and tools that parse no options), else SDL's preference path for this game. Tests and
// benchmarks set one of the first two, so they never touch a player's saves.
std::filesystem::path DataFolder();

}  // namespace engine
