// The game binary as a player starts it: from any working folder, installed into a folder of its
// own, or without its data (a clear error and a failed exit rather than a game with nothing in it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Result {
  int exitCode = -1;
  std::string output;
};

// Runs `command` through the shell with the output captured; the tests' own asset roots are taken
// away, so the game finds its data the way a player's copy does.
Result Shell(const std::string& command) {
  const std::string full = "env -u RACE_ASSETS -u RACE_GENERATED_ASSETS -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "
                           "LSAN_OPTIONS=detect_leaks=0 " + command + " 2>&1";
  Result result;
  FILE* pipe = popen(full.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof(buffer), pipe)) result.output.append(buffer, read);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

class GameStartTest : public testing::Test {
 protected:
  GameStartTest() {
    folder = std::filesystem::path(testing::TempDir()) / ("game-start-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "work");
  }
  ~GameStartTest() override { std::filesystem::remove_all(folder); }

  // The game run for a few frames from the folder "work", saving into "data".
  Result RunGame(const std::filesystem::path& binary, const std::string& extra = "") const {
    return Shell("sh -c 'cd " + Quoted(folder / "work") + " && " + Quoted(binary) + " --headless --frames 20 --data-dir " +
                 Quoted(folder / "data") + " " + extra + "'");
  }

  std::filesystem::path folder;
};

TEST_F(GameStartTest, BuildStartedFromAnotherWorkingFolderFindsItsDataAndItsRemoteConfiguration) {
  const std::filesystem::path remote = folder / "remote.json";
  std::ofstream(remote) << R"({"camera_parameters": "{\"broken\": "})";
  const Result run = RunGame(RACE_GAME_BINARY, "--remote-config " + Quoted(remote));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("All Initialization Processes Completed"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Remote \"camera_parameters\" text is not valid JSON"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
  EXPECT_TRUE(std::filesystem::exists(folder / "data")) << "the saves go where --data-dir says";
}

TEST_F(GameStartTest, InstalledGameRunsFromItsOwnFolder) {
  const std::filesystem::path prefix = folder / "RaceGame";
  const Result install = Shell(Quoted(RACE_CMAKE_COMMAND) + " --install " + Quoted(RACE_BUILD_FOLDER) + " --prefix " + Quoted(prefix));
  ASSERT_EQ(install.exitCode, 0) << install.output;
  ASSERT_TRUE(std::filesystem::exists(prefix / "assets" / "LevelConfigs" / "RELEASE_LevelsConfig.json"));
  ASSERT_TRUE(std::filesystem::exists(prefix / "assets" / "Sounds" / "SoundParams.json")) << "the generated assets too";
  const Result run = RunGame(prefix / std::filesystem::path(RACE_GAME_BINARY).filename());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("All Initialization Processes Completed"), std::string::npos) << run.output;
}

TEST_F(GameStartTest, MissingDataIsAClearErrorAndAFailedExit) {
  // A copy of the binary with an empty assets folder beside it: it looks there and nowhere else.
  const std::filesystem::path binary = folder / "copy" / std::filesystem::path(RACE_GAME_BINARY).filename();
  std::filesystem::create_directories(folder / "copy" / "assets");
  std::filesystem::copy_file(RACE_GAME_BINARY, binary);
  const Result run = RunGame(binary);
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("The game's data is missing: LevelConfigs/RELEASE_LevelsConfig"), std::string::npos) << run.output;
}

}  // namespace
