#pragma once
// The game clock. Read through Time's statics; the running Engine owns the state.

namespace engine {

struct TimeState {
  float deltaTime = 0.0f;          // scaled frame delta (the fixed step inside a fixed step)
  float unscaledDeltaTime = 0.0f;
  float frameDeltaTime = 0.0f;     // scaled frame delta, also inside fixed steps
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame (a debugger stop) counts as this long
  int maxFixedStepsPerFrame = 8;
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  int frameCount = 0;              // 1 in the first frame
  bool inFixedTimeStep = false;
  int targetFrameRate = -1;        // -1: as fast as the platform presents
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static double time();
  static double unscaledTime();
  static double fixedTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static int frameCount();
  static bool inFixedTimeStep();
  static int targetFrameRate();
  // A negative scale is taken as 0: time then stands still and no fixed steps run.
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float seconds);
  static void SetMaxFixedStepsPerFrame(int steps);
  static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
