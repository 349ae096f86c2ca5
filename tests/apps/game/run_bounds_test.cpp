// A run that was asked to end (--frames, --screenshot) ends, and one that cannot do what it was
// asked exits with a non-zero code instead of running on or reporting success.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

int ExitCode(const std::string& arguments) {
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 ") +
                              "timeout 60 \"" + RACE_GAME_BINARY + "\" " + arguments + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunBounds, BadValuesOfFlagsThatBoundTheRunExitWithTwo) {
  for (const char* arguments : {"--headless --frames -1", "--headless --frames 0", "--headless --frames abc",
                                "--headless --frames 1e3", "--headless --frames 99999999999", "--headless --frames",
                                "--headless --screenshot shot.png"})
    EXPECT_EQ(ExitCode(arguments), 2) << arguments;
}

TEST(RunBounds, AScreenshotThatWasNotWrittenIsAFailure) {
  const std::string missing = testing::TempDir() + "no-such-folder/shot.png";
  EXPECT_EQ(ExitCode("--screenshot \"" + missing + "\" --frames 2"), 1);
}

}  // namespace
