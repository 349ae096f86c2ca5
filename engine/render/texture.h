#pragma once
// Opaque image handles. The render backend owns the pixels; game code only passes these around.
#include <cstdint>
#include <string>

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  // Unique for the run: a backend that knows a texture only by address tells a new one at a freed
  // address from the old one by it (the UI pass hands textures over as plain pointers).
  uint64_t serial = NextSerial();
  virtual ~Texture() = default;

 private:
  static uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
  }
};

enum class FilterMode { Point, Bilinear };

// A texture a camera or an image effect draws into (preview scenes shown in the UI, blur targets).
struct RenderTexture : Texture {
  int depthBits = 16;    // 0: colour only
  int antiAliasing = 1;  // samples per pixel; more than one draws multisampled, then resolves
  FilterMode filterMode = FilterMode::Bilinear;
};

}  // namespace engine
