#pragma once
// GPU copies of meshes, textures and render targets, made on first use. Static meshes and textures
// are uploaded once (a Texture2D again after Apply); dynamic meshes every time they are drawn.
// Entries whose owners are gone are freed by Sweep.
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

struct Texture2D;

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  std::weak_ptr<Mesh> owner;  // of a static mesh
  bool dynamic = false;       // the pipeline's own, alive as long as it is
};

class GlResources {
 public:
  // `instanceBuffer` holds the per-instance model matrices; every mesh's arrays read it at 4..7.
  explicit GlResources(GLuint instanceBuffer);
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  // `owner` null: a dynamic mesh, uploaded again.
  const GpuMesh& Mesh(const engine::Mesh& mesh, const std::shared_ptr<engine::Mesh>* owner);
  // The GL texture to sample; white for null or an unknown kind of texture.
  GLuint Texture(const std::shared_ptr<engine::Texture>& texture);
  GLuint whiteTexture() const { return white_; }
  // The same for a texture known only by address (the UI's); a render texture that no camera has
  // drawn into yet reads white.
  GLuint Texture(const engine::Texture* texture);
  // The framebuffer of a render texture, made or remade to its size.
  GLuint Framebuffer(const std::shared_ptr<RenderTexture>& target);
  // Its framebuffer when a camera has drawn into it; 0 otherwise. For a multisampled texture the
  // resolved one.
  GLuint FindFramebuffer(const RenderTexture& target) const;
  // Resolves a multisampled texture's samples into the texture after drawing; nothing otherwise.
  void Resolve(const std::shared_ptr<RenderTexture>& target);
  // The largest sample count the device takes (1: no multisampling).
  static int MaxSamples();

  void Sweep();

 private:
  struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    std::weak_ptr<engine::Texture> owner;
    uint64_t serial = 0;  // for textures known by address only
  };
  struct GpuTarget {
    GLuint framebuffer = 0;  // drawn into: the multisampled one when there is one
    GLuint color = 0;
    GLuint depth = 0;
    GLuint resolveFramebuffer = 0;  // the texture's own, for a multisampled target
    GLuint samplesColor = 0;
    int samples = 1;
    int width = 0;
    int height = 0;
    bool withDepth = true;
    FilterMode filter = FilterMode::Bilinear;
    std::weak_ptr<engine::Texture> owner;
  };
  struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
  };

  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);
  static void Free(GpuTarget& target);
  GpuTarget& Target(const std::shared_ptr<RenderTexture>& target);
  GLuint Upload(const Texture2D& image, GpuTexture& gpu);

  GLuint instanceBuffer_;
  GLuint white_ = 0;
  std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
  std::unordered_map<const engine::Texture*, GpuTexture> textures_;
  std::unordered_map<const engine::Texture*, GpuTarget> targets_;
  std::unordered_map<const engine::Texture*, GpuTexture> addressTextures_;
  std::vector<Vertex> scratch_;
};

}  // namespace engine
