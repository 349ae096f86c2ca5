/*
 * Opens an SDL window with an OpenGL ES context and releases both on destruction. The constructor
 * either finishes or undoes its steps and throws, so a GlWindow that exists has a window and a
 * context. A frame is Clear, drawing, then Present, with the context current on the calling
 * thread.
 */
#include "engine/render/gl/gl_window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/string_format.h"

namespace engine {
namespace {

GlWindowError Failure(std::string_view what) { return GlWindowError(Format("{0}: {1}", what, SDL_GetError())); }

}  // namespace

GlWindow::GlWindow(const GlWindowSettings& settings) {
  // Desktop drivers would otherwise give ES contexts through GLX; EGL is what phones use too.
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw Failure("SDL video couldn't start");
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                             settings.height, flags);
  if (window_ == nullptr) {
    // The message is taken before the cleanup, whose SDL calls could replace the text SDL_GetError
    // returns.
    GlWindowError error = Failure("The window couldn't be opened");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    GlWindowError error = Failure("No OpenGL ES 3.0 context");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw error;
  }
  // True only if vsync was asked for and SDL accepted the interval; a refusal isn't an error.
  vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
}

GlWindow::~GlWindow() {
  // Reverse order of creation: the context goes before its window, and video last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::drawableWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(window_, &width, nullptr);
  return width;
}

int GlWindow::drawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &height);
  return height;
}

// Acts on the bound framebuffer, and glClear obeys the scissor and the depth mask, so the window's
// framebuffer must be bound, the scissor off and depth writing on.
void GlWindow::Clear(Color color) {
  glViewport(0, 0, drawableWidth(), drawableHeight());
  glClearColor(color.r, color.g, color.b, color.a);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
