#pragma once
// Image effects: components on a camera's object that turn the camera's finished picture into the
// one shown. A camera with an active effect draws into a temporary texture first; each effect then
// draws its source into its destination (the next effect's source, the camera's target at the
// end) through full-screen passes of a material.
//
// Temporary textures come from a pool kept by the pipeline: after the first frames no frame makes
// a texture.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {

class RenderBackend;

// A full-screen pass: `source` drawn into `destination` (null: the screen) by pass `pass` of the
// material's shader; without a material a plain copy.
struct BlitCommand {
  std::shared_ptr<RenderTexture> source;
  std::shared_ptr<RenderTexture> destination;
  const Material* material = nullptr;
  int pass = 0;
};

class RenderTexturePool {
 public:
  // A free texture of that size, depth, filter and sample count, named `name`; made when none is
  // free. Sizes below one pixel are raised to one.
  std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits, FilterMode filter,
                                              std::string_view name, int antiAliasing = 1);
  void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<RenderTexture> texture;
    bool inUse = false;
  };
  std::vector<Entry> entries_;
};

// What an effect may do while the camera's picture passes through it.
class ImageEffectContext {
 public:
  ImageEffectContext(RenderBackend& backend, RenderTexturePool& pool, int& blits)
      : backend_(backend), pool_(pool), blits_(blits) {}
  int screenWidth() const;
  int screenHeight() const;
  std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits, FilterMode filter,
                                              std::string_view name) {
    return pool_.GetTemporary(width, height, depthBits, filter, name);
  }
  void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) { pool_.ReleaseTemporary(texture); }
  // One draw call.
  void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
            const Material* material = nullptr, int pass = 0);

  // The camera's drawn view and projection this frame.
  Matrix4x4 view;
  Matrix4x4 projection;

 private:
  RenderBackend& backend_;
  RenderTexturePool& pool_;
  int& blits_;
};

class ImageEffect : public Component {
 public:
  // Draws `source` into `destination` (null: the screen); `source` stays the pipeline's.
  virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                             const std::shared_ptr<RenderTexture>& destination, ImageEffectContext& context) = 0;
  // The picture is drawn into a texture first only while an effect wants it; by default while the
  // component is enabled.
  virtual bool WantsImage() const { return true; }
};

}  // namespace engine
