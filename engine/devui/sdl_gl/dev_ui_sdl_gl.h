#pragma once
// The developer overlay on a real window: ImGui's SDL input and OpenGL ES 3 drawing. Made after the
// window's GL context; Render draws the registered windows over the finished game picture.
union SDL_Event;
struct SDL_Window;

namespace engine {

class DevUiSdlGl {
 public:
  // `dpiScale` sizes fonts, paddings and touch targets.
  DevUiSdlGl(SDL_Window* window, float dpiScale);
  ~DevUiSdlGl();
  DevUiSdlGl(const DevUiSdlGl&) = delete;
  DevUiSdlGl& operator=(const DevUiSdlGl&) = delete;

  // Every SDL event goes through here first; true when the overlay takes it (the game should not).
  bool ProcessEvent(const SDL_Event& event);
  void Render();
};

}  // namespace engine
