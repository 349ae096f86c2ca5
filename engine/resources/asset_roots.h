#pragma once
// Where the resource folders are: the generated root (assets the build writes: baked tracks,
// sounds) is searched first, then the source root (the repository's or the installed assets/).
#include <filesystem>

namespace engine {

struct AssetRoots {
  std::filesystem::path generated;  // may be empty: an installed game has one folder
  std::filesystem::path source;

  // RACE_GENERATED_ASSETS and RACE_ASSETS when set (tests set both). Otherwise from the
  // executable's folder upwards: a build tree (a folder holding CMakeCache.txt) gives
  // <build>/assets as the generated root, a source tree (assets/ beside CMakeLists.txt) the
  // source root; an installed game uses <executable folder>/assets.
  static AssetRoots Find();
};

}  // namespace engine
