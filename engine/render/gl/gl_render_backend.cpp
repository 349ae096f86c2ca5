/*
 * Draws a frame in the order BeginFrame, camera passes and blits, DrawUi, EndFrame. Drawing for
 * the screen asks ScreenFramebuffer where to go; the first such request settles, for the whole
 * frame, whether it is the window's buffer or a multisampled one that ResolveScreen copies over
 * later. A pass uploads its model matrices into one shared instance buffer, then walks its
 * batches, changing program, state and material only where they differ from the batch before.
 * GlResources supplies the meshes, textures and render targets, and is swept from EndFrame.
 */
#include "engine/render/gl/gl_render_backend.h"

#include "engine/core/string_format.h"
#include "engine/render/global_shader_values.h"

namespace engine {
namespace {

constexpr int kSweepInterval = 120;  // frames between frees of dead meshes and textures

// Presence decides, not value: an override of zero still hides the material's vector. Global
// values are consulted for floats and textures alone.
Vector4 Resolve(const UniformBinding& b, const DrawItem& item) {
  if (item.overrides != nullptr && item.overrides->HasProperty(b.property)) return item.overrides->GetVector(b.property);
  if (item.material->HasProperty(b.property)) return item.material->GetVector(b.property);
  return b.fallback;
}

float ResolveFloat(const UniformBinding& b, const DrawItem& item) {
  if (item.overrides != nullptr && item.overrides->HasProperty(b.property)) return item.overrides->GetFloat(b.property);
  if (item.material->HasProperty(b.property)) return item.material->GetFloat(b.property);
  // A global float reads 0 when it was never set; 0 then means "not given".
  const float global = GlobalShaderValues::GetGlobalFloat(b.property);
  // "_Reflectivity" set nowhere therefore reads 0.3, as it does with a global of 0, while a 0 in
  // the overrides or the material is kept.
  return global != 0.0f ? global : b.fallback.x;
}

// The result may be null, which GlResources::Texture turns into its white texel. A property that
// is present but null ends the search too.
std::shared_ptr<Texture> ResolveTexture(const UniformBinding& b, const DrawItem& item) {
  if (item.overrides != nullptr && item.overrides->HasProperty(b.property)) return item.overrides->GetTexture(b.property);
  if (item.material->HasProperty(b.property)) return item.material->GetTexture(b.property);
  return GlobalShaderValues::GetGlobalTexture(b.property);
}

// The enum's numeric values reach the shader as the x of u_fogParams, so reordering the enum
// changes what the shader sees.
float FogModeValue(FrameEnvironment::Fog fog) { return static_cast<float>(static_cast<int>(fog)); }

}  // namespace

GlRenderBackend::GlRenderBackend(GlWindow& window) : window_(window) {
  // The buffer's name must exist before GlResources is built, which keeps it and binds it while
  // setting up vertex arrays.
  glGenBuffers(1, &instanceBuffer_);
  resources_ = std::make_unique<GlResources>(instanceBuffer_);
  for (int i = 0; i < ShaderLibrary::kCount; ++i) {
    std::string error;
    auto program = std::make_unique<GlProgram>(static_cast<ShaderId>(i), error);
    if (program->id() == 0)
      throw GlWindowError(Format("Shader {0} failed: {1}", ShaderLibrary::NameOf(static_cast<ShaderId>(i)), error));
    programs_[static_cast<size_t>(i)] = std::move(program);
  }
  ui_ = std::make_unique<GlUiRenderer>();
  blitter_ = std::make_unique<GlBlitter>();
  sky_ = std::make_unique<GlSky>();
  // A device limit of 2 gives 2 samples; a limit of 1 switches the separate screen buffer off, and
  // ScreenFramebuffer then returns the window's.
  screenSamples_ = std::min(kScreenSamples, GlResources::MaxSamples());
  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  GlobalShaderValues::SetMaxTextureWidth(maxTexture);
  instances_.reserve(1024);
}

// The GL objects are deleted here, so the window's context must still be current. The vertex
// arrays in resources_ go before the instance buffer they refer to.
GlRenderBackend::~GlRenderBackend() {
  ui_.reset();
  blitter_.reset();
  sky_.reset();
  FreeScreenBuffers();
  for (auto& program : programs_) program.reset();
  resources_.reset();
  glDeleteBuffers(1, &instanceBuffer_);
}

// The environment is copied because the passes that follow read it. The two screen fields start
// over, so the frame's first screen drawing chooses its mode afresh.
void GlRenderBackend::BeginFrame(const FrameEnvironment& environment) {
  environment_ = environment;
  screenClearedThisFrame_ = false;
  screenMode_ = ScreenMode::Unused;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Meshes wind clockwise as the camera sees their front.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Black where no camera draws; a fresh start also spares tiled phone GPUs reloading the last frame.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth(), screenHeight());
  // A blended batch may have left depth writes off, and glClear obeys that mask: without this line
  // the old depths would stay.
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Blended shaders test depth without writing it and show both faces; the others write depth and
// drop back faces. Both branches set the same switches, so nothing of the previous shader's state
// carries over.
void GlRenderBackend::SetState(ShaderId shader) {
  const bool blended = ShaderLibrary::QueueOf(shader) == RenderQueue::Transparent;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
  }
}

void GlRenderBackend::UseProgram(const GlProgram& program, const CameraPass& pass) {
  glUseProgram(program.id());
  const Matrix4x4 viewProjection = pass.projection * pass.view;
  // The matrix goes over untransposed, so m must hold it column by column, the layout the instance
  // attributes also read.
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, viewProjection.m);
  const FrameEnvironment& e = environment_;
  glUniform3f(program.cameraPosition, pass.position.x, pass.position.y, pass.position.z);
  glUniform3f(program.lightDirection, e.lightDirection.x, e.lightDirection.y, e.lightDirection.z);
  glUniform3f(program.lightColor, e.lightColor.r, e.lightColor.g, e.lightColor.b);
  glUniform3f(program.ambient, e.ambientLight.r, e.ambientLight.g, e.ambientLight.b);
  glUniform3f(program.fogColor, e.fogColor.r, e.fogColor.g, e.fogColor.b);
  glUniform4f(program.fogParams, FogModeValue(e.fogMode), e.fogDensity, e.fogStartDistance, e.fogEndDistance);
  glUniform3f(program.skyColor, e.skyColor.r, e.skyColor.g, e.skyColor.b);
  glUniform1f(program.blurMask, pass.writeBlurMask ? 1.0f : 0.0f);
}

// Writes to the current program, so UseProgram has to come first for the same program.
void GlRenderBackend::SetMaterial(const GlProgram& program, const DrawItem& item) {
  for (const UniformBinding& b : program.bindings()) {
    switch (b.kind) {
      case UniformBinding::Kind::Float:
        glUniform1f(b.location, ResolveFloat(b, item));
        break;
      case UniformBinding::Kind::Vector: {
        const Vector4 v = Resolve(b, item);
        glUniform4f(b.location, v.x, v.y, v.z, v.w);
        break;
      }
      case UniformBinding::Kind::Texture:
        // The unit is selected before Texture() runs, because an upload in there binds to the
        // active unit and would otherwise displace the texture just set on the previous one.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(b.unit));
        glBindTexture(GL_TEXTURE_2D, resources_->Texture(ResolveTexture(b, item)));
        break;
    }
  }
}

GLuint GlRenderBackend::ScreenFramebuffer(ScreenUse use) {
  // With one sample screenPending_ stays false, so ResolveScreen has nothing to do.
  if (screenSamples_ <= 1) return 0;
  if (screenMode_ == ScreenMode::Unused) {
    // A frame whose first screen drawing covers it whole (an image effect's last pass, already
    // smoothed in its own texture) draws straight into the window's buffer, and so does the rest.
    screenMode_ = use == ScreenUse::Overwrites ? ScreenMode::Direct : ScreenMode::Multisampled;
  }
  if (screenMode_ == ScreenMode::Direct) return 0;
  // Set on behalf of the caller, which is about to draw into the returned buffer.
  screenPending_ = true;
  const int width = screenWidth(), height = screenHeight();
  if (screenFramebuffer_ != 0 && screenBufferWidth_ == width && screenBufferHeight_ == height) {
    // The kept buffer still holds the last frame. A first use that clears everything itself is
    // spared this clear; a camera that clears depth alone gets black beneath it.
    if (!screenClearedThisFrame_ && use != ScreenUse::ClearsAll) ClearScreenBuffer();
    screenClearedThisFrame_ = true;
    return screenFramebuffer_;
  }
  // Reached on first use and after a change of window size, since the storage has a fixed size.
  FreeScreenBuffers();
  screenBufferWidth_ = width;
  screenBufferHeight_ = height;
  glGenRenderbuffers(1, &screenColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, screenColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, screenSamples_, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &screenDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, screenDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, screenSamples_, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &screenFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screenColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screenDepth_);
  // Samples resolve only into a buffer of the same format, which the window's may not be (no
  // alpha, 565 on phones): they go through one of ours, then on to the window's.
  glGenRenderbuffers(1, &resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glGenFramebuffers(1, &resolveFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  // New storage has undefined contents, so it is cleared whatever `use` says.
  ClearScreenBuffer();
  return screenFramebuffer_;
}

// Black where no camera draws, as on the window's own buffer.
void GlRenderBackend::ClearScreenBuffer() {
  screenClearedThisFrame_ = true;
  glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer_);
  glViewport(0, 0, screenBufferWidth_, screenBufferHeight_);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::FreeScreenBuffers() {
  // The five objects are made together, so this one name tells whether they exist.
  if (screenFramebuffer_ == 0) return;
  glDeleteFramebuffers(1, &screenFramebuffer_);
  glDeleteRenderbuffers(1, &screenColor_);
  glDeleteRenderbuffers(1, &screenDepth_);
  glDeleteFramebuffers(1, &resolveFramebuffer_);
  glDeleteRenderbuffers(1, &resolveColor_);
  screenFramebuffer_ = screenColor_ = screenDepth_ = resolveFramebuffer_ = resolveColor_ = 0;
}

// Dropping the pending mark first makes repeated calls free: after DrawUi has resolved, EndFrame
// copies again only if something was drawn in between. The mark is mutable so that ReadScreen,
// which is const, can resolve too.
void GlRenderBackend::ResolveScreen() const {
  if (!screenPending_) return;
  screenPending_ = false;
  const int w = screenBufferWidth_, h = screenBufferHeight_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
  // A multisampled source needs equal rectangles on both sides, so this copy cannot scale.
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// DrawPassContents has an early return; resolving out here covers both of its exits, so the
// target's texture is up to date for whoever samples it next.
void GlRenderBackend::DrawPass(const CameraPass& pass) {
  DrawPassContents(pass);
  if (pass.target != nullptr) resources_->Resolve(pass.target);
}

void GlRenderBackend::DrawPassContents(const CameraPass& pass) {
  const bool clearsAll = pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor;
  glBindFramebuffer(GL_FRAMEBUFFER, pass.target != nullptr
                                        ? resources_->Framebuffer(pass.target)
                                        : ScreenFramebuffer(clearsAll ? ScreenUse::ClearsAll : ScreenUse::Draws));
  // The viewport bounds what is drawn, not the clear below, which reaches the whole framebuffer.
  glViewport(0, 0, pass.width, pass.height);
  GLbitfield clear = 0;
  if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  // Every flag but Nothing clears depth, and the write mask must be on for that to take effect.
  if (pass.clearFlags != CameraClearFlags::Nothing) {
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  if (clear != 0) glClear(clear);
  bool skyToDraw = pass.clearFlags == CameraClearFlags::Skybox && environment_.skyGradient;
  // A pass without batches can still owe the sky.
  if (pass.batches.empty()) {
    if (skyToDraw) sky_->Draw(pass, environment_);
    return;
  }

  // Every item's model matrix, in item order: a batch reads its run of them as instances.
  instances_.clear();
  for (const DrawItem& item : pass.items) instances_.push_back(item.localToWorld);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Matrix4x4)), instances_.data(),
               GL_STREAM_DRAW);

  int currentShader = -1;
  const Material* currentMaterial = nullptr;
  for (const DrawBatch& batch : pass.batches) {
    // The first item speaks for its batch: shader, material, overrides, mesh and topology are
    // taken from it, and the others contribute just their matrices.
    const DrawItem& item = pass.items[static_cast<size_t>(batch.first)];
    // The sky after the opaque items, before what is blended over it.
    if (skyToDraw && item.queue == RenderQueue::Transparent) {
      sky_->Draw(pass, environment_);
      skyToDraw = false;
      // Forgetting the shader makes the next lines set program and state again, whatever the sky
      // left behind. Drawing the sky once here relies on the opaque batches coming before the
      // transparent ones.
      currentShader = -1;
    }
    const GlProgram& program = *programs_[item.shader];
    if (item.shader != currentShader) {
      currentShader = item.shader;
      // Uniform values belong to a program, so the same material must be written again into a new
      // one.
      currentMaterial = nullptr;
      UseProgram(program, pass);
      SetState(static_cast<ShaderId>(item.shader));
    }
    // Overrides differ per renderer, so only a plain repeat of the material keeps its values.
    if (item.material != currentMaterial || item.overrides != nullptr) {
      SetMaterial(program, item);
      // For batches using M, M with overrides, then M again, the values are set three times; two
      // plain M batches in a row set them once.
      currentMaterial = item.overrides != nullptr ? nullptr : item.material;
    }
    // Mesh() may upload, which changes the vertex array and array buffer bindings, so both are
    // bound after it.
    const GpuMesh& mesh = resources_->Mesh(*item.mesh, item.meshOwner);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The instanced call has no first-instance argument, so the pointers are moved instead. With
    // 64-byte matrices and batch.first 3, the offset is 192 and the columns start at 192, 208, 224
    // and 240.
    const size_t offset = static_cast<size_t>(batch.first) * sizeof(Matrix4x4);
    for (GLuint column = 0; column < 4; ++column) {
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                            reinterpret_cast<const void*>(offset + column * 4 * sizeof(float)));
    }
    const GLenum mode = item.topology == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
    glDrawElementsInstanced(mode, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
  }
  // Unbinding keeps later index buffer bindings out of the last mesh's vertex array.
  glBindVertexArray(0);
  if (skyToDraw) sky_->Draw(pass, environment_);
}

// A null destination means the screen and counts as covering it whole. A multisampled destination
// is resolved afterwards, or its texture would still show the old picture.
void GlRenderBackend::Blit(const BlitCommand& command) {
  const GLuint screen = command.destination == nullptr ? ScreenFramebuffer(ScreenUse::Overwrites) : 0;
  blitter_->Blit(command, *resources_, screen, screenWidth(), screenHeight());
  if (command.destination != nullptr) resources_->Resolve(command.destination);
}

// The UI lands in the window's buffer, on top of the resolved picture. A multisampled screen pass
// drawn after it would be copied over it at the next resolve.
void GlRenderBackend::DrawUi(const UiDrawList& list) {
  ResolveScreen();  // the UI needs no multisampling
  ui_->Draw(list, *resources_, screenWidth(), screenHeight());
}

void GlRenderBackend::EndFrame() {
  ResolveScreen();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The sweep runs on frames 120, 240 and so on, so dead objects may linger for up to that
  // interval.
  if (++frames_ % kSweepInterval == 0) resources_->Sweep();
}

namespace {

// Color32 has to be four bytes in red, green, blue, alpha order, since the pixels are read
// straight into the vector.
void ReadFramebuffer(GLuint framebuffer, int width, int height, std::vector<Color32>& pixels) {
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

// Resolving in mid-frame is allowed: later drawing into the multisampled buffer marks it pending
// again.
void GlRenderBackend::ReadScreen(std::vector<Color32>& pixels, int& width, int& height) const {
  ResolveScreen();
  width = window_.drawableWidth();
  height = window_.drawableHeight();
  ReadFramebuffer(0, width, height, pixels);
}

void GlRenderBackend::ReadTexture(const std::shared_ptr<RenderTexture>& texture, std::vector<Color32>& pixels,
                                  int& width, int& height) const {
  // This looks the framebuffer up without creating one, so a null or not yet drawn texture gives
  // size 0 by 0 and an empty vector.
  const GLuint framebuffer = texture != nullptr ? resources_->FindFramebuffer(*texture) : 0;
  width = framebuffer != 0 ? texture->width : 0;
  height = framebuffer != 0 ? texture->height : 0;
  if (framebuffer == 0) {
    pixels.clear();
    return;
  }
  ReadFramebuffer(framebuffer, width, height, pixels);
}

}  // namespace engine
