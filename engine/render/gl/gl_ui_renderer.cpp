/*
 * Turns a UiDrawList into GL draw calls, in the order of its commands, so later ones cover earlier
 * ones. The constructor records the vertex layout and index buffer in a vertex array; Draw makes
 * sure there are indices for all the quads, uploads the vertices in one go, then draws each
 * command's range with its own texture and scissor. Vertices must come in groups of four per quad,
 * because both the index pattern and the range arithmetic rest on that.
 */
#include "engine/render/gl/gl_ui_renderer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_window.h"

namespace engine {
namespace {

// Positions are in pixels from the bottom-left: on a screen 1080 wide, x = 540 gives 540 / 1080 *
// 2 - 1 = 0, the middle.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() { fragColor = texture(u_texture, v_uv) * v_color; }
)";

}  // namespace

GlUiRenderer::GlUiRenderer() {
  std::string error;
  program_ = LinkProgram(kVertex, kFragment, error);
  if (program_ == 0) throw GlWindowError("UI shader failed: " + error);
  screenSize_ = glGetUniformLocation(program_, "u_screenSize");
  glUseProgram(program_);
  // Sets the current program's uniform, so glUseProgram has to come first. Unit 0 matches the
  // glActiveTexture call in Draw.
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this binding, so it must be bound at the time; the GL_ARRAY_BUFFER
  // binding is instead captured by each glVertexAttribPointer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiDrawVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiDrawVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiDrawVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(UiDrawVertex, color)));
  glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void GlUiRenderer::EnsureQuadIndices(size_t quads) {
  if (quads <= indexedQuads_) return;
  // Grows with room to spare, so a slowly growing UI doesn't rebuild the buffer every frame: 100
  // quads make 100 + 50 + 64 = 214.
  indexedQuads_ = quads + quads / 2 + 64;
  indices_.resize(indexedQuads_ * 6);
  for (size_t q = 0; q < indexedQuads_; ++q) {
    // Corners go bottom-left, top-left, top-right, bottom-right.
    const auto v = static_cast<uint32_t>(q * 4);
    uint32_t* i = &indices_[q * 6];
    // Quad 1 starts at vertex 4 and gets 4, 5, 6 and 4, 6, 7.
    i[0] = v; i[1] = v + 1; i[2] = v + 2; i[3] = v; i[4] = v + 2; i[5] = v + 3;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void GlUiRenderer::Draw(const UiDrawList& list, GlResources& resources, int screenWidth, int screenHeight) {
  if (list.commands.empty()) return;
  EnsureQuadIndices(list.vertices.size() / 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE for the source so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenSize_, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size_bytes()), list.vertices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& command : list.commands) {
    if (command.clipped) {
      glEnable(GL_SCISSOR_TEST);
      const int x = static_cast<int>(command.clip.x), y = static_cast<int>(command.clip.y);
      // The left and bottom edges are cut down to whole pixels, the right and top rounded: 10.6 to
      // 50.6 gives x = 10 and width 51 - 10 = 41. The max is there because GL rejects a negative
      // size.
      glScissor(x, y, std::max(0, static_cast<int>(command.clip.xMax() + 0.5f) - x),
                std::max(0, static_cast<int>(command.clip.yMax() + 0.5f) - y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, resources.Texture(command.texture));
    // Four vertices become six indices: firstVertex 8 is quad 2, so index 12 and byte offset 48.
    const size_t firstIndex = command.firstVertex / 4 * 6;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
  }
  // A scissor left on would also limit later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
