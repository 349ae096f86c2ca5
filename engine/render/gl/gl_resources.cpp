/*
 * Keeps the GL copies of meshes, textures and render targets, made on first request and found
 * again by the engine object's address. As an address can be reused, a hit counts only if a weak
 * handle, or a serial where no handle is given, still names the same object; otherwise the entry
 * is filled anew. Render targets may pair a multisampled framebuffer with a resolve framebuffer on
 * the sampled texture, and Resolve copies from one to the other. Sweep frees entries whose owner
 * has gone, and the destructor frees the rest.
 */
#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/texture2d.h"

namespace engine {
namespace {

// The stored handle still names this very object (an address alone may be reused by a new one).
template <typename Stored, typename Owner>
bool SameOwner(const std::weak_ptr<Stored>& stored, const std::shared_ptr<Owner>& owner) {
  // Neither handle ordering before the other means they share a control block. A new object at a
  // freed address has another block and fails the test.
  return !stored.expired() && !stored.owner_before(owner) && !owner.owner_before(stored);
}

// Acts on the texture bound at the moment. Only minification can use mipmaps, and point filtering
// ignores them.
void SetFilter(FilterMode filter, bool mipmaps) {
  const GLint mag = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  const GLint min = filter == FilterMode::Point ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
}

}  // namespace

GlResources::GlResources(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minification filter expects mipmaps; without this call the single-level texture
  // would be incomplete.
  SetFilter(FilterMode::Point, false);
}

GlResources::~GlResources() {
  for (auto& [mesh, gpu] : meshes_) Free(gpu);
  for (auto& [texture, gpu] : textures_) glDeleteTextures(1, &gpu.id);
  for (auto& [texture, gpu] : addressTextures_) glDeleteTextures(1, &gpu.id);
  for (auto& [texture, target] : targets_) Free(target);
  glDeleteTextures(1, &white_);
}

// With an owner, the mesh is uploaded once for that owner, and later edits to its arrays are not
// picked up. Without one, nothing tells whether the mesh changed or died, so it is uploaded on
// each call.
const GpuMesh& GlResources::Mesh(const engine::Mesh& mesh, const std::shared_ptr<engine::Mesh>* owner) {
  GpuMesh& gpu = meshes_[&mesh];
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // The index buffer binding is stored in the vertex array, unlike the array buffer binding,
    // which each attribute pointer captures for itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(4 + column);
      // Attributes 4 to 7 are the model matrix's columns and step once per instance. Their
      // pointers are left to the backend, which sets them for each batch.
      glVertexAttribDivisor(4 + column, 1);
    }
    glBindVertexArray(0);
  }
  if (owner == nullptr) {
    // Dropping the old owner makes a later call with an owner upload afresh and leave dynamic
    // mode.
    gpu.owner.reset();
    gpu.dynamic = true;
    Upload(mesh, gpu);
  } else if (!SameOwner(gpu.owner, *owner)) {
    gpu.owner = *owner;
    gpu.dynamic = false;
    Upload(mesh, gpu);
  }
  return gpu;
}

// Interleaves the separate arrays, filling in where one is shorter than the positions: with 4
// vertices and 2 colours, vertices 2 and 3 become white. Missing normals point up and missing uvs
// are zero.
void GlResources::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  scratch_.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    Vertex& v = scratch_[i];
    const Vector3& p = mesh.vertices[i];
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up;
    const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
    const Color32 c = i < mesh.colors.size() ? mesh.colors[i] : Color32{255, 255, 255, 255};
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  const GLenum usage = gpu.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // Binding an index buffer while a vertex array is bound would rewrite that array, so none may be
  // bound here.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vertex)), scratch_.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
               mesh.triangles.data(), usage);
  gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
}

GLuint GlResources::Texture(const std::shared_ptr<engine::Texture>& texture) {
  if (texture == nullptr) return white_;
  // A render texture is created if need be, so it can be sampled before anything was drawn into
  // it.
  if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture)) return Target(target).color;
  const auto* image = dynamic_cast<const Texture2D*>(texture.get());
  if (image == nullptr) return white_;
  GpuTexture& gpu = textures_[texture.get()];
  // An unchanged image is returned without being bound; a new version is uploaded into the same GL
  // texture.
  if (gpu.id != 0 && SameOwner(gpu.owner, texture) && gpu.version == image->version()) return gpu.id;
  gpu.owner = texture;
  return Upload(*image, gpu);
}

// For callers with a bare address. Render textures are only looked up, not created, and images are
// told apart by serial and version. Their entries have no owner to expire, so Sweep passes them by
// and they last until the destructor.
GLuint GlResources::Texture(const engine::Texture* texture) {
  if (texture == nullptr) return white_;
  if (auto it = targets_.find(texture); it != targets_.end() && !it->second.owner.expired()) return it->second.color;
  const auto* image = dynamic_cast<const Texture2D*>(texture);
  if (image == nullptr) return white_;
  GpuTexture& gpu = addressTextures_[texture];
  if (gpu.id != 0 && gpu.serial == texture->serial && gpu.version == image->version()) return gpu.id;
  gpu.serial = texture->serial;
  return Upload(*image, gpu);
}

GLuint GlResources::Upload(const Texture2D& image, GpuTexture& gpu) {
  if (gpu.id == 0) glGenTextures(1, &gpu.id);
  gpu.version = image.version();
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels().data());
  const GLint wrap = image.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  SetFilter(image.filterMode, image.mipmaps);
  // Has to follow the upload of level 0, from which the smaller levels are computed.
  if (image.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return gpu.id;
}

// Returns the existing target while owner and settings match; any difference frees it and builds a
// new one, losing its picture. The framebuffer binding is 0 after a build, so callers bind theirs
// after this call.
GlResources::GpuTarget& GlResources::Target(const std::shared_ptr<RenderTexture>& texture) {
  GpuTarget& target = targets_[texture.get()];
  const int width = std::max(texture->width, 1), height = std::max(texture->height, 1);
  const bool withDepth = texture->depthBits > 0;
  // Stored and compared after clamping: a request for 8 samples on a device limited to 4 is kept
  // as 4 and matches next time, instead of rebuilding on every call.
  const int samples = std::clamp(texture->antiAliasing, 1, MaxSamples());
  if (target.framebuffer != 0 && SameOwner(target.owner, texture) && target.width == width && target.height == height &&
      target.withDepth == withDepth && target.filter == texture->filterMode && target.samples == samples)
    return target;
  Free(target);
  target.owner = texture;
  target.width = width;
  target.height = height;
  target.withDepth = withDepth;
  target.filter = texture->filterMode;
  target.samples = samples;
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetFilter(texture->filterMode, false);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLuint textureFramebuffer = 0;
  glGenFramebuffers(1, &textureFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, textureFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  if (samples > 1) {
    // With several samples, drawing goes to a renderbuffer and the texture's own framebuffer
    // becomes the resolve side; with one, the texture is drawn into directly.
    target.resolveFramebuffer = textureFramebuffer;
    glGenRenderbuffers(1, &target.samplesColor);
    glBindRenderbuffer(GL_RENDERBUFFER, target.samplesColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.samplesColor);
  } else {
    target.framebuffer = textureFramebuffer;
  }
  if (withDepth) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    // Depth must have as many samples as the colour, or the framebuffer is incomplete. It attaches
    // to target.framebuffer, which both branches above leave bound.
    if (samples > 1) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT16, width, height);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return target;
}

GLuint GlResources::Framebuffer(const std::shared_ptr<RenderTexture>& target) { return Target(target).framebuffer; }

GLuint GlResources::FindFramebuffer(const RenderTexture& target) const {
  auto it = targets_.find(&target);
  if (it == targets_.end() || it->second.owner.expired()) return 0;
  // Pixels cannot be read from a multisampled framebuffer, so the resolved side is preferred where
  // there is one.
  return it->second.resolveFramebuffer != 0 ? it->second.resolveFramebuffer : it->second.framebuffer;
}

void GlResources::Resolve(const std::shared_ptr<RenderTexture>& texture) {
  // The texture's settings must be the same as when it was drawn; changing them in between makes
  // Target rebuild it, and an empty picture is resolved.
  const GpuTarget& target = Target(texture);
  if (target.resolveFramebuffer == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.resolveFramebuffer);
  glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int GlResources::MaxSamples() {
  // Asked once, on the first call, so a context must be current by then.
  static const int samples = [] {
    GLint value = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &value);
    return std::max(static_cast<int>(value), 1);
  }();
  return samples;
}

// GL ignores zero names, so an unbuilt mesh is fine here. The reset zeroes vao, which makes Mesh()
// build the objects again.
void GlResources::Free(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = GpuMesh{};
}

void GlResources::Free(GpuTarget& target) {
  // Zero marks an entry never built, such as the one Target has just inserted.
  if (target.framebuffer == 0) return;
  glDeleteFramebuffers(1, &target.framebuffer);
  if (target.resolveFramebuffer != 0) glDeleteFramebuffers(1, &target.resolveFramebuffer);
  if (target.samplesColor != 0) glDeleteRenderbuffers(1, &target.samplesColor);
  glDeleteTextures(1, &target.color);
  if (target.depth != 0) glDeleteRenderbuffers(1, &target.depth);
  target = GpuTarget{};
}

void GlResources::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // A dynamic mesh has an empty handle, which counts as expired, so it must be tested first to
    // be kept.
    if (it->second.dynamic || !it->second.owner.expired()) {
      ++it;
      continue;
    }
    Free(it->second);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    // The GL objects go before the entry, which holds the only record of their names.
    Free(it->second);
    it = targets_.erase(it);
  }
}

}  // namespace engine
