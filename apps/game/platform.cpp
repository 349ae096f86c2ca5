#include "apps/game/platform.h"

#include <cstdlib>

#include "apps/game/headless_platform.h"
#include "apps/game/window_platform.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game_app {
namespace {

bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<Platform> CreatePlatform(const engine::AppOptions& options) {
  if (options.headless || !DisplayAvailable()) {
    engine::Log::Info("Running headless: no window.");
    return std::make_unique<HeadlessPlatform>();
  }
  engine::GlWindowSettings settings;
  settings.width = options.width;
  settings.height = options.height;
  auto platform = std::make_unique<WindowPlatform>(settings);
  engine::Log::Info(engine::Format("Window open: {0}x{1}.", options.width, options.height));
  return platform;
}

}  // namespace game_app
