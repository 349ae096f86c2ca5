#pragma once
// A histogram of the frame rate over the component's life: every half second (unscaled) the rate
// of that half second counts into one of six 10-fps buckets, 50-59 taking everything above.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/devui/dev_ui.h"

namespace game {

class DetailedFPSStatisticWidget : public engine::Component, public engine::DevUiWindow {
 public:
  static constexpr float TextUpdateTimeout = 0.5f;
  static constexpr int kBucketCount = 6;

  // The bucket of a rate: floor(clamp(rate, 0, 59.9) / 10).
  static int BucketOf(float framesPerSecond);

  void CountFrame(float unscaledDeltaTime);
  void ToggleFPSStatisticsLabel() { labelEnabled_ = !labelEnabled_; }
  bool labelEnabled() const { return labelEnabled_; }
  const std::string& text() const { return text_; }
  const std::array<int, kBucketCount>& samples() const { return samples_; }
  int totalSamples() const { return totalSamples_; }

 protected:
  void OnEnable() override { engine::DevUi::Add(this); }
  void OnDisable() override { engine::DevUi::Remove(this); }
  void Update() override;
  void DrawDevUi() override;

 private:
  int countFrames = 0;
  float updateTextTimer = 0.0f;
  int totalSamples_ = 0;
  std::array<int, kBucketCount> samples_{};
  bool labelEnabled_ = false;
  std::string text_;
};

}  // namespace game
