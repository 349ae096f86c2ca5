/*
 * Sets up the engine and asset store once for the fuzz targets, with the log's console output off,
 * and ends the process when a check fails.
 */
#include "tests/fuzz/fuzz_engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/resources/resource_store.h"

namespace fuzz {

void EnsureHeadlessEngine() {
  static const bool ready = [] {
    engine::Log::SetConsoleEnabled(false);
    new engine::Engine();  // leaked on purpose: lives as long as the fuzzing process
    new engine::ResourceStore(engine::AssetRoots{RACE_FUZZ_GENERATED_ASSETS, RACE_FUZZ_ASSETS});
    return true;
  }();
  (void)ready;
}

void Fail(std::string_view what, std::string_view input) {
  // Only the first 2000 bytes are printed, and printing stops earlier at a zero byte.
  std::fprintf(stderr, "fuzz: %.*s\ninput (%zu bytes): %.*s\n", static_cast<int>(what.size()), what.data(), input.size(),
               static_cast<int>(input.size() < 2000 ? input.size() : 2000), input.data());
  std::abort();
}

}  // namespace fuzz
