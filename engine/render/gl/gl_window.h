#pragma once
// A window with an OpenGL ES 3.0 context: what phones give us, and Mesa on the desktop.
#include <stdexcept>
#include <string>

#include "engine/math/color.h"

struct SDL_Window;

namespace engine {

struct GlWindowSettings {
  std::string title = "Race";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool vsync = true;
};

class GlWindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GlWindow {
 public:
  // Starts SDL's video if needed and opens the window; throws GlWindowError when the platform cannot.
  explicit GlWindow(const GlWindowSettings& settings);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  // The size in pixels, which on high-density screens is more than the window's size in points.
  int drawableWidth() const;
  int drawableHeight() const;
  // False when the platform decides the swap interval itself.
  bool vsync() const { return vsync_; }

  // Clears colour and depth over the whole drawable.
  void Clear(Color color);
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace engine
