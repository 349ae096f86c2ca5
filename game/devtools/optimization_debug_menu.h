#pragma once
// The developer menu's optimization page: the device's figures, motion blur, the physics fixed step
// and the solver's iteration count.
#include <string>

#include "framework/events/game_event.h"

namespace game {

class OptimizationDebugMenu {
 public:
  static constexpr float kFixedStepChange = 0.001f;
  static constexpr float kMinFixedStep = 0.015f;
  static constexpr float kMaxFixedStep = 0.04f;
  static constexpr int kMinSolverIterations = 1;
  static constexpr int kMaxSolverIterations = 200;

  framework::GameEvent<> BackButtonClicked;

  // The device figures, once.
  void Build();
  // Each time the page is shown: labels and slider from the current settings.
  void OnEnable();

  void ToggleMotionBlur();
  void IncreaseFixedTimestep() { ChangeFixedTimestep(kFixedStepChange); }
  void DecreaseFixedTimestep() { ChangeFixedTimestep(-kFixedStepChange); }
  void SetSolverIterationsSlider(int value);
  void ApplySolverIterations();
  void Back() { BackButtonClicked.Invoke(); }
  void Draw();

  const std::string& deviceStatsLabel() const { return deviceStats; }
  const std::string& motionBlurLabel() const { return motionBlur; }
  const std::string& fixedStepValueLabel() const { return fixedStep; }
  int solverIterationsSlider() const { return solverIterations; }

 private:
  void ChangeFixedTimestep(float change);
  void RefreshLabels();

  std::string deviceStats;
  std::string motionBlur;
  std::string fixedStep;
  int solverIterations = 10;
};

}  // namespace game
