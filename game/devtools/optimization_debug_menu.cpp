/*
 * Shows the device's figures and edits live engine settings. Motion blur and the fixed step change
 * at once, while the solver count is held in the page until Apply hands it to physics. Build
 * prepares the device text, OnEnable rereads the current settings, and RefreshLabels follows each
 * change that a label shows, so Draw prints stored strings.
 */
#include "game/devtools/optimization_debug_menu.h"

#include <imgui.h>

#include <cmath>

#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/input/device_info.h"
#include "engine/input/screen.h"
#include "engine/math/scalar.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_lines.h"
#include "game/data/the.h"
#include "game/flow/camera/camera_blur.h"

namespace game {

void OptimizationDebugMenu::Build() {
  deviceStats = engine::Format("Resolution: {0}x{1}", engine::Screen::height(), engine::Screen::width()) + "\n" +
                engine::Format("Ram: {0}", engine::DeviceInfo::systemMemorySize()) + "\n" +
                engine::Format("Processor: {0} Cores: {1} Frequency: {2}", engine::DeviceInfo::processorType(),
                               engine::DeviceInfo::processorCount(), engine::DeviceInfo::processorFrequency()) +
                "\n" + engine::Format("OS: {0}", engine::DeviceInfo::operatingSystem());
}

void OptimizationDebugMenu::OnEnable() {
  // Rereading from physics discards a slider value that was moved but never applied.
  solverIterations = engine::Physics::defaultSolverIterations();
  RefreshLabels();
}

void OptimizationDebugMenu::RefreshLabels() {
  // The label names what a press will do, not the present state.
  motionBlur = The::CameraParameters().MotionBlur ? "Disable Motion Blur" : "Enable Motion Blur";
  fixedStep = engine::Format("{0}", engine::Time::fixedDeltaTime());
}

void OptimizationDebugMenu::ToggleMotionBlur() {
  // A reference, so the flip is stored in the camera parameters themselves; with no blur object
  // present, only that stored flag changes.
  bool& enabled = The::CameraParameters().MotionBlur;
  enabled = !enabled;
  if (CameraBlur* blur = The::CameraBlur()) blur->SetEnabled(enabled);
  RefreshLabels();
}

void OptimizationDebugMenu::ChangeFixedTimestep(float change) {
  // Whole milliseconds, so repeated steps do not drift into long decimals on the label.
  const float step = std::round((engine::Time::fixedDeltaTime() + change) * 1000.0f) / 1000.0f;
  // From 0.02 a plus gives 0.021; at 0.04 it rounds to 0.041 and is clamped back to 0.04.
  engine::Time::SetFixedDeltaTime(engine::Mathf::Clamp(step, kMinFixedStep, kMaxFixedStep));
  RefreshLabels();
}

void OptimizationDebugMenu::SetSolverIterationsSlider(int value) {
  // ImGui lets a slider take typed values beyond its ends, so the range is enforced here as well.
  solverIterations = engine::Mathf::Clamp(value, kMinSolverIterations, kMaxSolverIterations);
}

void OptimizationDebugMenu::ApplySolverIterations() { engine::Physics::SetDefaultSolverIterations(solverIterations); }

void OptimizationDebugMenu::Draw() {
  ImGui::TextUnformatted(deviceStats.c_str());
  ImGui::Separator();
  if (ImGui::Button(motionBlur.c_str(), ImVec2(-1.0f, 0.0f))) ToggleMotionBlur();
  if (ImGui::Button("-")) DecreaseFixedTimestep();
  ImGui::SameLine();
  ImGui::TextUnformatted(fixedStep.c_str());
  ImGui::SameLine();
  if (ImGui::Button("+")) IncreaseFixedTimestep();
  int slider = solverIterations;
  if (ImGui::SliderInt("##solver", &slider, kMinSolverIterations, kMaxSolverIterations)) SetSolverIterationsSlider(slider);
  ImGui::SameLine();
  if (ImGui::Button("Apply")) ApplySolverIterations();
  bool lines = engine::DebugLines::visible();
  if (ImGui::Checkbox("Debug Lines", &lines)) engine::DebugLines::SetVisible(lines);
  ImGui::Separator();
  if (ImGui::Button("Back", ImVec2(-1.0f, 0.0f))) Back();
}

}  // namespace game
