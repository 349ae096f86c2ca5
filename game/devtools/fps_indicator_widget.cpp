/*
 * Counts frames in LateUpdate and sums their scaled time until updateInterval is reached, then
 * stores the average rate in text_, which DrawDevUi shows as a small overlay. Until the first
 * interval ends the text is empty and nothing is drawn.
 */
#include "game/devtools/fps_indicator_widget.h"

#include <imgui.h>

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/device_info.h"
#include "engine/math/scalar.h"

namespace game {

void FPSIndicatorWidget::OnCreate() {
  text_.reserve(32);
  if (dontDestroyOnLoad) engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void FPSIndicatorWidget::CountFrame(float scaledDeltaTime, int refreshRate) {
  ++framesCount;
  updateIntervalTimer += scaledDeltaTime;
  if (updateIntervalTimer < updateInterval) return;
  // Ten times a second into the label's kept buffer: "{0} / {1}" without allocating.
  char text[32];
  // Divides by the time really gathered, not by updateInterval: four frames of 0.03 s overshoot to
  // 0.12 s and give 33, where dividing by 0.1 would claim 40.
  std::snprintf(text, sizeof text, FPSIndicatorTextFormat, engine::Mathf::RoundToInt(framesCount / updateIntervalTimer), refreshRate);
  text_.assign(text);
  framesCount = 0;
  updateIntervalTimer = 0.0f;
}

void FPSIndicatorWidget::LateUpdate() { CountFrame(engine::Time::deltaTime(), engine::DeviceInfo::refreshRate()); }

void FPSIndicatorWidget::DrawDevUi() {
  if (!canvasVisible_ || text_.empty()) return;
  ImGui::SetNextWindowPos(ImVec2(4.0f, 4.0f));
  ImGui::SetNextWindowBgAlpha(0.4f);
  ImGui::Begin("##fps", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImGui::TextUnformatted(text_.c_str());
  ImGui::End();
}

}  // namespace game
