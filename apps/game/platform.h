#pragma once
// Where the game runs: a window with a GL context, or no window at all. Each owns its input source.
#include <memory>

#include "engine/core/app_options.h"

namespace game_app {

class Platform {
 public:
  virtual ~Platform() = default;
  // Seconds on a steady clock.
  virtual double Now() const = 0;
  virtual bool quitRequested() const = 0;
  // True when presenting a frame waits for the display, so the loop need not pace itself.
  virtual bool presentsPaced() const = 0;
  // True when the run did not make what it was asked for (a screenshot that was not written).
  virtual bool failed() const { return false; }
};

// A window where a display exists and --headless was not given, else none. Throws when a window
// was wanted but couldn't be opened.
std::unique_ptr<Platform> CreatePlatform(const engine::AppOptions& options);

}  // namespace game_app
