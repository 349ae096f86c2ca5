#pragma once
// A region of a texture drawn by UI images: pixel rectangle from the texture's bottom-left, and the
// nine-slice borders (left, bottom, right, top in pixels) that stay unstretched.
#include <memory>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;      // pixels of the texture
  Vector4 border;  // x left, y bottom, z right, w top

  // The rectangle in texture coordinates (0..1); the whole texture without a size.
  Rect uv() const {
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
  }
};

}  // namespace engine
