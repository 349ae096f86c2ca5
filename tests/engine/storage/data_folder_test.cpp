/*
 * Checks which folder engine::DataFolder() picks once RACE_DATA_DIR is out of the way, by swapping
 * the per-user folder source between one that gives a path, one that refuses with a reason, and
 * none at all. The three results are gathered first and asserted last, so the variable is back in
 * place before an expectation runs.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace {

// The saves' folder once neither the flag nor RACE_DATA_DIR names one: the platform's per-user
// folder, else the working folder with one error line saying why.
TEST(DataFolderTest, ThePlatformsFolderElseTheWorkingFolderWithTheReason) {
  const char* old = std::getenv("RACE_DATA_DIR");
  // Copied before unsetenv(), which may invalidate the pointer from getenv(); nullopt keeps "not
  // set" apart from "set but empty".
  const std::optional<std::string> kept = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
  unsetenv("RACE_DATA_DIR");
  engine::LogCapture log;

  engine::SetUserDataFolderSource([](std::string&) { return std::filesystem::path("/home/player/.local/share/RaceGame/"); });
  const std::filesystem::path platform = engine::DataFolder();
  engine::SetUserDataFolderSource([](std::string& why) {
    why = "no home folder";
    return std::filesystem::path();
  });
  const std::filesystem::path refused = engine::DataFolder();
  engine::SetUserDataFolderSource(nullptr);
  const std::filesystem::path none = engine::DataFolder();
  if (kept) setenv("RACE_DATA_DIR", kept->c_str(), 1);

  EXPECT_EQ(platform, "/home/player/.local/share/RaceGame/");
  EXPECT_EQ(refused, std::filesystem::current_path());
  EXPECT_EQ(none, std::filesystem::current_path());
  // One error for the refusal and one for the missing source; the accepted path logs none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No per-user data folder (no home folder); saving in the working folder."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No per-user data folder (no platform backend)"));
}

}  // namespace
