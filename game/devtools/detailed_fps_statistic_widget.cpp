/*
 * Averages the frame rate over short windows, sorts each average into a ten-wide bucket and
 * rebuilds the text with the buckets' shares and the latest rate. Unscaled time is used, so
 * counting goes on while the time scale is 0.
 */
#include "game/devtools/detailed_fps_statistic_widget.h"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/math/scalar.h"

namespace game {

// The cap at 59.9 puts 60 and above into the last bucket: 144 becomes 5.99 and gives 5, while 34
// gives 3.
int DetailedFPSStatisticWidget::BucketOf(float framesPerSecond) {
  return engine::Mathf::FloorToInt(engine::Mathf::Clamp(framesPerSecond, 0.0f, 59.9f) * 0.1f);
}

void DetailedFPSStatisticWidget::CountFrame(float unscaledDeltaTime) {
  ++countFrames;
  updateTextTimer += unscaledDeltaTime;
  if (updateTextTimer <= TextUpdateTimeout) return;
  const float rate = countFrames / updateTextTimer;
  ++samples_[static_cast<size_t>(BucketOf(rate))];
  ++totalSamples_;
  // Twice a second: the text is built into its kept buffer.
  text_.clear();
  char line[48];
  for (int i = 0; i < kBucketCount; ++i) {
    // Shares cover the samples since counting began. Integer division rounds down, so 1 of 3 shows
    // 33% and the lines may add up to less than 100.
    std::snprintf(line, sizeof line, "%d-%d %d%%\n", 10 * i, 10 * i + 9, samples_[static_cast<size_t>(i)] * 100 / totalSamples_);
    text_ += line;
  }
  // "{0:N1}": one decimal, thousands grouped with commas.
  const int length = std::snprintf(line, sizeof line, "%.1f", static_cast<double>(rate));
  // Leaves out the point and the one decimal. For "1234.5" that makes 4; after the first digit 3
  // are left, so a comma follows and the result is "1,234.5".
  const int integerDigits = length - 2;
  for (int i = 0; i < length; ++i) {
    text_ += line[i];
    const int left = integerDigits - 1 - i;
    if (left > 0 && left % 3 == 0) text_ += ',';
  }
  countFrames = 0;
  updateTextTimer = 0.0f;
}

void DetailedFPSStatisticWidget::Update() { CountFrame(engine::Time::unscaledDeltaTime()); }

void DetailedFPSStatisticWidget::DrawDevUi() {
  ImGui::SetNextWindowPos(ImVec2(4.0f, 40.0f), ImGuiCond_FirstUseEver);
  ImGui::Begin("FPS statistics", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);
  if (ImGui::Button("FPS")) ToggleFPSStatisticsLabel();
  if (labelEnabled_) ImGui::TextUnformatted(text_.c_str());
  ImGui::End();
}

}  // namespace game
