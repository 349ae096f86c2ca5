#pragma once
// Opaque image handles. The render backend owns the pixels; game code only passes these around.
#include <string>

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  virtual ~Texture() = default;
};

// A texture a camera draws into (preview scenes shown in the UI).
struct RenderTexture : Texture {};

}  // namespace engine
