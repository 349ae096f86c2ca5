#include "apps/game/frame_loop.h"

#include <chrono>
#include <thread>

#include "apps/game/frame_rate_log.h"
#include "engine/core/time.h"

namespace game_app {
namespace {

constexpr double kIdleFrameRate = 60.0;  // keeps an unpaced loop from spinning a core
// A run of a given number of frames (tests, screenshots) steps the clock by a fixed delta, so
// that frame N always shows the same moment of the game: N / 90 seconds in.
constexpr double kFixedRunFrameDelta = 1.0 / 90.0;

// Seconds between frame starts; 0: no waiting.
double FrameInterval(const Platform& platform, bool frameLimited) {
  const int target = engine::Time::targetFrameRate();
  if (target > 0) return 1.0 / target;
  if (platform.presentsPaced() || frameLimited) return 0.0;
  return 1.0 / kIdleFrameRate;
}

}  // namespace

void RunFrameLoop(engine::Engine& engine, Platform& platform, int maxFrames, int fpsLogSeconds) {
  const bool frameLimited = maxFrames >= 0;
  FrameRateLog frameRate(fpsLogSeconds);
  double last = platform.Now();
  for (int frame = 0; !frameLimited || frame < maxFrames; ++frame) {
    const double start = platform.Now();
    frameRate.FrameStarted(start);
    engine.RunFrame(static_cast<float>(frameLimited ? kFixedRunFrameDelta : start - last));
    last = start;
    if (platform.quitRequested()) return;
    const double wait = start + FrameInterval(platform, frameLimited) - platform.Now();
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
}

}  // namespace game_app
