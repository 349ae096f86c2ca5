/*
 * Lends out render textures and forwards full-screen draws to the backend. An effect takes a
 * texture through its context, blits into it and gives it back, which frees the entry for the next
 * matching request. The pool keeps its own reference to each texture and never shrinks.
 */
#include "engine/render/image_effect.h"

#include <algorithm>

#include "engine/render/render_backend.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexturePool::GetTemporary(int width, int height, int depthBits, FilterMode filter,
                                                               std::string_view name, int antiAliasing) {
  // Clamped before the search, so a request for width 0 finds the 1-pixel texture an earlier one
  // made.
  width = std::max(width, 1);
  height = std::max(height, 1);
  for (Entry& entry : entries_) {
    RenderTexture& t = *entry.texture;
    // Every property except the name must match; nothing here clears a reused texture's old
    // picture.
    if (entry.inUse || t.width != width || t.height != height || t.depthBits != depthBits || t.filterMode != filter ||
        t.antiAliasing != antiAliasing)
      continue;
    entry.inUse = true;
    if (t.name != name) t.name = name;  // the same caller each frame: no new string
    return entry.texture;
  }
  auto texture = std::make_shared<RenderTexture>();
  texture->width = width;
  texture->height = height;
  texture->depthBits = depthBits;
  texture->filterMode = filter;
  texture->antiAliasing = antiAliasing;
  texture->name = name;
  entries_.push_back({texture, true});
  return texture;
}

// Compared by pointer: null or a texture from elsewhere matches no entry and changes nothing.
void RenderTexturePool::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
  for (Entry& entry : entries_)
    if (entry.texture == texture) entry.inUse = false;
}

int ImageEffectContext::screenWidth() const { return backend_.screenWidth(); }
int ImageEffectContext::screenHeight() const { return backend_.screenHeight(); }

void ImageEffectContext::Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
                              const Material* material, int pass) {
  backend_.Blit(BlitCommand{source, destination, material, pass});
  // The counter belongs to whoever made the context, so the count outlives it.
  ++blits_;
}

}  // namespace engine
