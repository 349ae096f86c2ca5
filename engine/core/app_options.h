#pragma once
// Options the game was started with: command-line flags, and RACE_DATA_DIR from the environment.
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;  // no window even where a display exists
  int frames = -1;        // quit after this many frames; -1: run until closed
  int width = 540;        // window size in pixels; portrait by default
  int height = 960;
  std::string dataDir;    // per-user data folder override; empty: the platform's folder
  std::string screenshotFile;    // write frame `frames` (or 1) as a PNG here, then quit
  std::string remoteConfigFile;  // the publisher's remote configuration, read from this JSON file
  int fpsLogSeconds = 0;         // log the mean frame rate every this many seconds; 0: never
  int tapFrame = 0;              // a finger pressed at the screen's centre in this frame, lifted in the next; 0: none
  bool debugLog = false;         // --log-debug: debug lines in the log (engine/core/debug_log.h)
  // Pixels of the window kept out of the safe area, to try layouts for notched phones on the
  // desktop: "--safe-area L,T,R,B".
  struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
  } safeAreaInsets;
  // Set when a flag that bounds the run is bad (a --frames value that is not a whole number above
  // 0, a flag without its value, --screenshot with --headless): such a run could never end, so the
  // game must stop at once with this text in the log and exit code 2.
  std::string error;
  // Arguments not known here, values included, in order; later modules read their own flags from it.
  std::vector<std::string> unknown;

  // Parses argv[1..] (flags as "--name value" or "--name=value") and makes the result current.
  // Bad values of other flags are logged and keep their default; unknown flags get one warning line.
  static const AppOptions& Parse(int argc, const char* const* argv);
  // The options last parsed; defaults before any parse.
  static const AppOptions& Get();
};

}  // namespace engine
