/*
 * Averages frames over a window of at least the interval; the first call only opens a window, and
 * the call that closes one also opens the next.
 */
#include "apps/game/frame_rate_log.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game_app {

void FrameRateLog::FrameStarted(double now) {
  if (interval_ <= 0) return;
  if (windowStart_ < 0.0) {
    windowStart_ = now;
    return;
  }
  ++frames_;
  const double elapsed = now - windowStart_;
  if (elapsed < interval_) return;
  // 120 frames in 2.0 s give 60 fps and 16.7 ms: 166.67 + 0.5 is cut to 167, then divided by 10.0.
  const double fps = frames_ / elapsed;
  engine::Log::Info(engine::Format("Frame rate: {0} fps over {1} s ({2} ms a frame).", static_cast<int>(fps + 0.5),
                                   static_cast<int>(elapsed + 0.5), static_cast<int>(1000.0 / fps * 10.0 + 0.5) / 10.0));
  windowStart_ = now;
  frames_ = 0;
}

}  // namespace game_app
