#pragma once
// The developer overlay's ImGui frame. Windows register while they are enabled; the platform (or a
// test, with no renderer) begins a frame, draws every registered window and ends it. Only the
// overlay's own frames allocate, and only while a window draws something.
#include <vector>

namespace engine {

class DevUiWindow {
 public:
  virtual ~DevUiWindow() = default;
  virtual void DrawDevUi() = 0;
};

class DevUi {
 public:
  DevUi() = delete;

  static void Add(DevUiWindow* window);
  static void Remove(DevUiWindow* window);
  static bool Contains(const DevUiWindow* window);

  // Makes the ImGui context once; `scale` is the screen's DPI scale (fonts, paddings, touch sizes).
  static void EnsureContext(float scale);
  static void DestroyContext();
  static bool HasContext();

  // Between ImGui::NewFrame and ImGui::Render: every registered window, in registration order.
  static void DrawWindows();
  // A whole frame without a renderer: display size, delta, new frame, the windows, render.
  static void HeadlessFrame(float width, float height, float deltaTime);
  // The overlay holds the pointer or the keyboard: the game should not take that input.
  static bool WantsInput();

 private:
  static inline std::vector<DevUiWindow*> windows_;
  static inline bool drawing_ = false;
};

}  // namespace engine
