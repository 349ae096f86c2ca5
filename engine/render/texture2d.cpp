/*
 * Keeps a texture's pixels in one row-major array whose length is fixed by the constructor.
 */
#include "engine/render/texture2d.h"

#include <algorithm>

namespace engine {

Texture2D::Texture2D(int w, int h) {
  width = std::max(w, 1);
  height = std::max(h, 1);
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
}

// Clamps first, so the result is in range: at width 4 and height 2, (5, 1) becomes (3, 1) and
// gives 1*4 + 3 = 7.
size_t Texture2D::Index(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

Color32 Texture2D::GetPixel(int x, int y) const { return pixels_[Index(x, y)]; }

void Texture2D::SetPixel(int x, int y, Color32 color) {
  // Index would clamp an outside coordinate and paint the edge pixel instead.
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels_[Index(x, y)] = color;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size()) return false;
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

}  // namespace engine
