#pragma once
// A region of a texture drawn by UI images.
#include <memory>
#include <string>

#include "engine/math/rect.h"

namespace engine {

struct Texture;

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;  // pixels of the texture
};

}  // namespace engine
