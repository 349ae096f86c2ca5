#pragma once
// Draws the pipeline's passes with OpenGL ES 3.0 into a GlWindow (or a camera's render texture).
// Each batch is one instanced draw; programs and material values change only between batches.
#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render/gl/gl_blitter.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_sky.h"
#include "engine/render/gl/gl_ui_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/render_backend.h"

namespace engine {

class GlRenderBackend final : public RenderBackend {
 public:
  // Compiles the shaders (throws GlWindowError when one fails) and reports the device's largest
  // texture width to GlobalShaderValues.
  explicit GlRenderBackend(GlWindow& window);
  ~GlRenderBackend() override;

  int screenWidth() const override { return window_.drawableWidth(); }
  int screenHeight() const override { return window_.drawableHeight(); }
  void BeginFrame(const FrameEnvironment& environment) override;
  void DrawPass(const CameraPass& pass) override;
  void DrawUi(const UiDrawList& list) override;
  void Blit(const BlitCommand& command) override;
  void EndFrame() override;

  // The screen's pixels as drawn so far this frame, bottom row first.
  void ReadScreen(std::vector<Color32>& pixels, int& width, int& height) const;
  // A render texture's pixels as last drawn, bottom row first; none before its first draw.
  void ReadTexture(const std::shared_ptr<RenderTexture>& texture, std::vector<Color32>& pixels, int& width,
                   int& height) const;

 private:
  // The screen's 3D is drawn multisampled into a buffer of our own, resolved once before the UI (or
  // at the frame's end): the same on every platform, whatever the window offers. A frame that
  // begins with an image effect's full-screen pass draws straight into the window's buffer.
  static constexpr int kScreenSamples = 4;
  enum class ScreenUse { Draws, ClearsAll, Overwrites };
  enum class ScreenMode { Unused, Multisampled, Direct };
  GLuint ScreenFramebuffer(ScreenUse use);
  void FreeScreenBuffers();
  void ClearScreenBuffer();
  void ResolveScreen() const;
  void DrawPassContents(const CameraPass& pass);
  void UseProgram(const GlProgram& program, const CameraPass& pass);
  void SetMaterial(const GlProgram& program, const DrawItem& item);
  void SetState(ShaderId shader);

  GlWindow& window_;
  GLuint instanceBuffer_ = 0;
  std::unique_ptr<GlResources> resources_;
  std::array<std::unique_ptr<GlProgram>, ShaderLibrary::kCount> programs_;
  std::unique_ptr<GlUiRenderer> ui_;
  std::unique_ptr<GlBlitter> blitter_;
  std::unique_ptr<GlSky> sky_;
  FrameEnvironment environment_;
  std::vector<Matrix4x4> instances_;
  int frames_ = 0;
  int screenSamples_ = 1;
  GLuint screenFramebuffer_ = 0, screenColor_ = 0, screenDepth_ = 0, resolveFramebuffer_ = 0, resolveColor_ = 0;
  int screenBufferWidth_ = 0, screenBufferHeight_ = 0;
  mutable bool screenPending_ = false;  // drawn into since the last resolve
  bool screenClearedThisFrame_ = false;
  ScreenMode screenMode_ = ScreenMode::Unused;
};

}  // namespace engine
