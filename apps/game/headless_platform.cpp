#include "apps/game/headless_platform.h"

#include <chrono>

namespace game_app {

double HeadlessPlatform::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace game_app
