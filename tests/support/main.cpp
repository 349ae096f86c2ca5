#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read the log through LogCapture; the console stays quiet unless asked for.
  if (std::getenv("RACE_TEST_LOG") == nullptr) engine::Log::SetConsoleEnabled(false);
  // Each test process saves into a folder of its own, so tests running side by side never share
  // (or lock) a store, and nothing lands in the user's real data folder.
  std::string dataFolder = (std::filesystem::temp_directory_path() / "race-test-XXXXXX").string();
  const bool ownFolder = std::getenv("RACE_DATA_DIR") == nullptr && mkdtemp(dataFolder.data()) != nullptr;
  if (ownFolder) setenv("RACE_DATA_DIR", dataFolder.c_str(), 1);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  if (ownFolder) std::filesystem::remove_all(dataFolder, ignored);
  return result;
}
