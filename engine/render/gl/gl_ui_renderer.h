#pragma once
// Draws the UI's quads over the finished frame: straight alpha blending, no depth, a scissor per
// clipped command. The vertex buffer is refilled each frame (one upload); the index buffer holds
// the fixed two-triangle pattern of every quad and only grows.
#include <GLES3/gl3.h>

#include <vector>

#include "engine/render/gl/gl_resources.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class GlUiRenderer {
 public:
  GlUiRenderer();  // throws GlWindowError when the shader fails
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  void Draw(const UiDrawList& list, GlResources& resources, int screenWidth, int screenHeight);

 private:
  void EnsureQuadIndices(size_t quads);

  GLuint program_ = 0;
  GLint screenSize_ = -1;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  size_t indexedQuads_ = 0;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
