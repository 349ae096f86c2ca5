/*
 * Opens a small GLES window offscreen, clears it to several colours and reads pixels back to check
 * each one. It skips itself if the window can't be made.
 */
#include "engine/render/gl/gl_window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// Renders without a display through SDL's offscreen driver (EGL on Mesa's software rasteriser).
TEST(GlWindow, ClearsTheDrawableToTheGivenColour) {
  // SDL picks its video driver when video starts, so this must come before the window is made.
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<GlWindow> window;
  try {
    window = std::make_unique<GlWindow>(GlWindowSettings{"test", 64, 96, false, false});
  } catch (const GlWindowError& e) {
    GTEST_SKIP() << "No offscreen GLES 3.0 here: " << e.what();
  }
  const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
  EXPECT_EQ(window->drawableWidth(), 64);
  EXPECT_EQ(window->drawableHeight(), 96);

  // The expected bytes are the colour times 255: 0.2 gives 51 and 0.6 gives 153.
  const struct {
    Color color;
    int r, g, b;
  } cases[] = {
      {{0.2f, 0.6f, 0.8f, 1.0f}, 51, 153, 204},
      {{1.0f, 0.0f, 0.0f, 1.0f}, 255, 0, 0},
      {{0.0f, 0.0f, 0.0f, 1.0f}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    window->Clear(c.color);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{32, 48}, std::pair{63, 95}}) {
      unsigned char pixel[4] = {};
      // Read before Present, as a swap may leave the back buffer undefined.
      glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
      EXPECT_NEAR(pixel[0], c.r, 2) << x << "," << y;
      EXPECT_NEAR(pixel[1], c.g, 2) << x << "," << y;
      EXPECT_NEAR(pixel[2], c.b, 2) << x << "," << y;
    }
    window->Present();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace engine
