/*
 * Keeps the list of overlay windows, owns the setup of the ImGui context and runs the windows'
 * draw calls. The pointers are not owned, so a window has to be removed before it is destroyed.
 * DrawWindows needs an ImGui frame already begun; HeadlessFrame supplies one itself.
 */
#include "engine/devui/dev_ui.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

void DevUi::Add(DevUiWindow* window) {
  // A window added twice is still drawn once per pass.
  if (window != nullptr && !Contains(window)) windows_.push_back(window);
}

void DevUi::Remove(DevUiWindow* window) {
  auto found = std::find(windows_.begin(), windows_.end(), window);
  if (found == windows_.end()) return;
  if (drawing_)
    *found = nullptr;  // a window may leave while the windows draw; the gap closes after the pass
  else
    windows_.erase(found);
}

bool DevUi::Contains(const DevUiWindow* window) {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

void DevUi::EnsureContext(float scale) {
  // An existing context is kept as it is, so a later call with another scale changes nothing.
  if (ImGui::GetCurrentContext() != nullptr) return;
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no layout file next to the game
  io.LogFilename = nullptr;
  const float dpiScale = scale > 0.0f ? scale : 1.0f;
  ImFontConfig font;
  // A scale of 2 gives a 26 pixel font; a scale of zero or less counts as 1.
  font.SizePixels = 13.0f * dpiScale;
  io.Fonts->AddFontDefault(&font);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(dpiScale);
}

void DevUi::DestroyContext() {
  if (ImGui::GetCurrentContext() != nullptr) ImGui::DestroyContext();
}

bool DevUi::HasContext() { return ImGui::GetCurrentContext() != nullptr; }

void DevUi::DrawWindows() {
  drawing_ = true;
  // Indexed because a window may call Add while drawing, and growing the vector would invalidate
  // iterators. A window added this way is drawn in the same pass.
  for (size_t i = 0; i < windows_.size(); ++i)
    if (windows_[i] != nullptr) windows_[i]->DrawDevUi();
  drawing_ = false;
  std::erase(windows_, nullptr);
}

void DevUi::HeadlessFrame(float width, float height, float deltaTime) {
  EnsureContext(1.0f);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(width, height);
  io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
  // ImGui needs a built font atlas before NewFrame. With no renderer to ask for the texture,
  // fetching the pixels builds it.
  if (!io.Fonts->IsBuilt()) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ImGui::NewFrame();
  DrawWindows();
  ImGui::Render();
}

bool DevUi::WantsInput() {
  if (ImGui::GetCurrentContext() == nullptr) return false;
  const ImGuiIO& io = ImGui::GetIO();
  return io.WantCaptureMouse || io.WantCaptureKeyboard;
}

}  // namespace engine
