#pragma once
// Places sprites in one square power-of-two atlas: rows of sprites, tallest first, with a
// transparent gap around each so filtering never blends a neighbour in.
#include <optional>
#include <string>
#include <vector>

namespace iconbake {

struct PackItem {
  std::string name;
  int width = 0;
  int height = 0;
};

struct PackedRect {
  std::string name;
  int x = 0;  // top-left corner, pixels from the image's top-left
  int y = 0;
  int width = 0;
  int height = 0;
};

struct PackResult {
  int size = 0;  // the atlas is size x size
  std::vector<PackedRect> rects;  // in the order of the items
};

// `padding` pixels are kept free between sprites and along the edges. Nothing when the items do
// not fit in maxSize x maxSize.
std::optional<PackResult> PackAtlas(const std::vector<PackItem>& items, int padding, int maxSize = 4096);

}  // namespace iconbake
