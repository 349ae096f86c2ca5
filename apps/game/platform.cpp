/*
 * Picks the platform from the options and the environment. The headless option wins, even over a
 * screenshot request; otherwise a window is made, unless no display is found and no screenshot is
 * wanted.
 */
#include "apps/game/platform.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "apps/game/headless_platform.h"
#include "apps/game/window_platform.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game_app {
namespace {

bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  // Either variable is enough, X11's or Wayland's; the value itself is not looked at.
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<Platform> CreatePlatform(const engine::AppOptions& options) {
  const std::string& screenshotFile = options.screenshotFile;
  const bool screenshot = !screenshotFile.empty();
  if (options.headless) {
    engine::Log::Info("Running headless: no window.");
    return std::make_unique<HeadlessPlatform>(options.tapFrame);
  }
  if (!DisplayAvailable()) {
    if (!screenshot) {
      engine::Log::Info("Running headless: no window.");
      return std::make_unique<HeadlessPlatform>(options.tapFrame);
    }
    // A screenshot needs pixels: SDL's offscreen driver renders without a display.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  engine::GlWindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  // The shot's size is the asked one, not whatever a window manager makes of it.
  if (screenshot) settings.resizable = false;
  // A run of 120 frames puts the shot at frame 120; a frame count that is not positive puts it at
  // frame 1. Without a screenshot file the number has no effect.
  auto platform = std::make_unique<WindowPlatform>(settings, screenshotFile, options.frames > 0 ? options.frames : 1,
                                                   options.tapFrame);
  engine::Log::Info(engine::Format("Window open: {0}x{1}.", options.width, options.height));
  return platform;
}

}  // namespace game_app
