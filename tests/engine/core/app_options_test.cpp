/*
 * Feeds made-up command lines to AppOptions::Parse and checks the resulting fields, the log and
 * the error text. Bad input ends in one of three ways: a warning with the default kept, an error
 * string for flags that bound the run, or a place in the unknown list. Parse fills one shared
 * object, which Get also returns, so a reference from one call shows the values of the next.
 */
#include "engine/core/app_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

class AppOptionsTest : public testing::Test {
 protected:
  // Cleared before and after each test, so neither the machine's own setting nor one test's value
  // reaches another test.
  void SetUp() override { unsetenv("RACE_DATA_DIR"); }
  void TearDown() override { unsetenv("RACE_DATA_DIR"); }

  const AppOptions& Parse(std::vector<std::string> args) {
    // The program name takes the first slot, as in a real argv. It has to go in before the
    // pointers are collected, since inserting may move the strings.
    args.insert(args.begin(), "race_game");
    // No null closes the array, so the count passed to Parse is its only bound. The pointers are
    // good only until this method returns.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return AppOptions::Parse(static_cast<int>(argv.size()), argv.data());
  }

  LogCapture log;
};

TEST_F(AppOptionsTest, DefaultsWithoutArguments) {
  const AppOptions& options = Parse({});
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.frames, -1);
  EXPECT_EQ(options.width, 540);
  EXPECT_EQ(options.height, 960);
  EXPECT_EQ(options.dataDir, "");
  EXPECT_EQ(options.fpsLogSeconds, 0);
  EXPECT_EQ(options.tapFrame, 0);
  EXPECT_TRUE(options.unknown.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AppOptionsTest, ReadsEveryKnownFlagInBothForms) {
  // Mixes "--flag value" with "--flag=value". The space in the data directory is kept because it
  // is within a single argument.
  const AppOptions& options = Parse({"--headless", "--frames", "120", "--width=720", "--height", "1280",
                                     "--data-dir", "/tmp/race data", "--fps-log=5", "--tap", "30"});
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.width, 720);
  EXPECT_EQ(options.height, 1280);
  EXPECT_EQ(options.dataDir, "/tmp/race data");
  EXPECT_EQ(options.fpsLogSeconds, 5);
  EXPECT_EQ(options.tapFrame, 30);
  EXPECT_EQ(&AppOptions::Get(), &options);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AppOptionsTest, BadValuesWarnAndKeepTheDefault) {
  // "-5" is taken as the value of --width and then refused, not read as another flag. 99999999999
  // doesn't fit an int and must be refused, not cut down to some other width.
  const struct {
    std::vector<std::string> args;
    const char* warning;
  } cases[] = {
      {{"--width", "-5"}, "not '-5'"},
      {{"--height=12px"}, "not '12px'"},
      {{"--width", "99999999999"}, "not '99999999999'"},
      {{"--fps-log"}, "Option --fps-log needs a value"},
      {{"--tap", "0"}, "not '0'"},
  };
  for (const auto& c : cases) {
    // Without this, a warning from an earlier case could satisfy the check of a later one.
    log.Clear();
    const AppOptions& options = Parse(c.args);
    EXPECT_EQ(options.frames, -1) << c.args[0];
    EXPECT_EQ(options.width, 540) << c.args[0];
    EXPECT_EQ(options.height, 960) << c.args[0];
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.args[0];
    EXPECT_EQ(options.error, "") << c.args[0];
  }
}

// A run that a bad value would make endless is an error the game exits with (code 2).
TEST_F(AppOptionsTest, BadValuesOfFlagsThatBoundTheRunAreErrors) {
  // Compares the whole message. 2147483648 is one more than the largest 32-bit int, and "1e3" is
  // refused because only plain whole numbers count.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames", "-1"}, "Option --frames needs a whole number above 0, not '-1'."},
      {{"--frames", "0"}, "Option --frames needs a whole number above 0, not '0'."},
      {{"--frames", "abc"}, "Option --frames needs a whole number above 0, not 'abc'."},
      {{"--frames=1e3"}, "Option --frames needs a whole number above 0, not '1e3'."},
      {{"--frames", "2147483648"}, "Option --frames needs a whole number above 0, not '2147483648'."},
      {{"--frames="}, "Option --frames needs a whole number above 0, not ''."},
      {{"--headless", "--frames"}, "Option --frames needs a value."},
      {{"--screenshot"}, "Option --screenshot needs a value."},
      {{"--headless", "--screenshot", "shot.png"}, "Option --screenshot needs a window; it can't be used with --headless."},
      {{"--headless", "--screenshot", "shot.png", "--frames", "5"},
       "Option --screenshot needs a window; it can't be used with --headless."},
  };
  for (const auto& c : cases) {
    const AppOptions& options = Parse(c.args);
    EXPECT_EQ(options.error, c.error) << c.args.back();
  }
  // The largest int is still accepted, which fixes the upper limit exactly between this and the
  // refused value above.
  EXPECT_EQ(Parse({"--headless", "--frames", "2147483647"}).error, "");
  EXPECT_EQ(Parse({"--screenshot", "shot.png"}).error, "");  // frame 1, then it quits
}

TEST_F(AppOptionsTest, UnknownFlagsAreKeptInOrderWithOneWarning) {
  const AppOptions& options = Parse({"--replay", "race.log", "--frames", "3", "--ghost=fast"});
  EXPECT_EQ(options.frames, 3);
  // Parse can't tell whether an unknown flag takes a value, so "race.log" is kept as an entry of
  // its own. The known --frames between them is still read and left out of the list.
  EXPECT_EQ(options.unknown, (std::vector<std::string>{"--replay", "race.log", "--ghost=fast"}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Options not known yet, kept for later: --replay race.log --ghost=fast");
}

TEST_F(AppOptionsTest, DataDirComesFromTheEnvironmentUnlessGiven) {
  setenv("RACE_DATA_DIR", "/var/race", 1);
  EXPECT_EQ(Parse({}).dataDir, "/var/race");
  // The variable is still set here, so this shows the flag winning over it.
  EXPECT_EQ(Parse({"--data-dir=/home/me/race"}).dataDir, "/home/me/race");
}

}  // namespace
TEST_F(AppOptionsTest, SafeAreaInsetsAreFourWholeNumbersOrNothing) {
  // Copied, not referenced, so later calls to Parse can't change it. The order is left, top,
  // right, bottom.
  const AppOptions::Insets insets = Parse({"--safe-area", "0,90,0,40"}).safeAreaInsets;
  EXPECT_EQ(0, insets.left);
  EXPECT_EQ(90, insets.top);
  EXPECT_EQ(0, insets.right);
  EXPECT_EQ(40, insets.bottom);
  // Too few, too many, a negative and non-numbers.
  for (const char* bad : {"--safe-area=1,2,3", "--safe-area=1,2,3,4,5", "--safe-area=1,-2,3,4", "--safe-area=a,b,c,d"}) {
    log.Clear();
    const AppOptions::Insets kept = Parse({bad}).safeAreaInsets;
    // The usable numbers in "1,-2,3,4" aren't kept either: all four count or none does.
    EXPECT_EQ(0, kept.top + kept.bottom + kept.left + kept.right) << bad;
    EXPECT_TRUE(log.Contains("L,T,R,B")) << bad;
  }
}

}  // namespace engine
