#pragma once
// The frame-rate label: frames over scaled time every 0.1 s, beside the display's refresh rate.
// It stands still while the game is frozen (time scale 0).
#include <string>

#include "engine/core/component.h"
#include "engine/devui/dev_ui.h"

namespace game {

class FPSIndicatorWidget : public engine::Component, public engine::DevUiWindow {
 public:
  // "{0} / {1}": the rate and the display's refresh rate.
  static constexpr const char* FPSIndicatorTextFormat = "%d / %d";

  // One frame of `scaledDeltaTime`; the label changes once the interval is reached.
  void CountFrame(float scaledDeltaTime, int refreshRate);
  const std::string& text() const { return text_; }
  bool canvasVisible() const { return canvasVisible_; }
  void SetCanvasVisible(bool visible) { canvasVisible_ = visible; }

  float updateInterval = 0.1f;
  bool dontDestroyOnLoad = true;

 protected:
  void OnCreate() override;
  void OnEnable() override { engine::DevUi::Add(this); }
  void OnDisable() override { engine::DevUi::Remove(this); }
  void LateUpdate() override;
  void DrawDevUi() override;

 private:
  float updateIntervalTimer = 0.0f;
  int framesCount = 0;
  bool canvasVisible_ = true;
  std::string text_;
};

}  // namespace game
