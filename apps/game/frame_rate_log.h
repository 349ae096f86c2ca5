#pragma once
// The measurement switch --fps-log N: every N seconds of the frame loop, one log line with the mean
// frame rate of those seconds. Counting a frame is all it does in between.

namespace game_app {

class FrameRateLog {
 public:
  // `intervalSeconds` 0: never logs.
  explicit FrameRateLog(int intervalSeconds) : interval_(intervalSeconds) {}

  // Called once per frame with the platform's clock.
  void FrameStarted(double now);

 private:
  int interval_;
  double windowStart_ = -1.0;
  int frames_ = 0;
};

}  // namespace game_app
