#pragma once
// Where the resource folders are: the generated root (assets the build writes: baked tracks,
// sounds) is searched first, then the source root (the repository's or the installed assets/).
#include <filesystem>

namespace engine {

struct AssetRoots {
  std::filesystem::path generated;  // may be empty: an installed game has one folder
  std::filesystem::path source;

  // The first of, whatever the working folder:
  //  1. RACE_ASSETS (and RACE_GENERATED_ASSETS, may be unset) from the environment: tests;
  //  2. <executable folder>/assets when it is there: an installed game, one folder for both;
  //  3. the roots of the build that made the executable: the source tree's assets/ and the build
  //     folder's assets/, wherever that build folder is.
  // The folders may be missing; the game checks for the data it needs before it starts.
  static AssetRoots Find();
  // Steps 2 and 3 for an executable in `executableFolder` (empty: unknown, step 3).
  static AssetRoots ForExecutableIn(const std::filesystem::path& executableFolder);

  // The executable's folder comes from the platform backend (engine/platform); without one, or
  // when it has no answer (empty), step 2 is skipped. A headless run needs none.
  using FolderSource = std::filesystem::path (*)();
  static void SetExecutableFolderSource(FolderSource source);
};

}  // namespace engine
