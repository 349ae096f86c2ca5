#pragma once
// A texture whose pixels live on the CPU: made from pixels (the track shadow strip, generated
// images) or decoded from PNG. The GL backend uploads it on first use and again after Apply.
//
// Row 0 is the bottom of the image, so uv (0, 0) is its bottom-left corner as in the shaders.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };

struct Texture2D : Texture {
  // Transparent black pixels; a size below 1 is taken as 1.
  Texture2D(int width, int height);

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  bool mipmaps = false;  // image files get them; data strips (one row, sampled exactly) do not

  std::span<const Color32> pixels() const { return pixels_; }
  // Coordinates outside the image are clamped to its edge.
  Color32 GetPixel(int x, int y) const;
  // Outside the image: nothing happens.
  void SetPixel(int x, int y, Color32 color);
  // Row by row from the bottom; a span of another size than width x height is refused (false).
  bool SetPixels32(std::span<const Color32> pixels);
  // Tells the backend the pixels changed; it uploads them before the next draw that uses them.
  void Apply() { ++version_; }
  uint32_t version() const { return version_; }

 private:
  size_t Index(int x, int y) const;

  std::vector<Color32> pixels_;
  uint32_t version_ = 1;
};

}  // namespace engine
