#pragma once
// An offscreen GL window (SDL's offscreen driver) with its backend and a pipeline for a GL test.
// Open gives false with the reason where no GLES 3.0 context can be made: the test skips.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/render_pipeline.h"

namespace test {

struct OffscreenGl {
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderBackend> backend;
  std::unique_ptr<engine::RenderPipeline> pipeline;

  bool Open(int width, int height, std::string& reason) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      window = std::make_unique<engine::GlWindow>(engine::GlWindowSettings{"test", width, height, false, false});
      backend = std::make_unique<engine::GlRenderBackend>(*window);
    } catch (const engine::GlWindowError& e) {
      reason = e.what();
      return false;
    }
    pipeline = std::make_unique<engine::RenderPipeline>(*backend);
    return true;
  }
  // The pipeline, then the backend, then the window's context.
  void Close() {
    pipeline.reset();
    backend.reset();
    window.reset();
  }
};

}  // namespace test
