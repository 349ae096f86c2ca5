#pragma once
// What the UI hands the renderer each frame: quads in screen pixels (bottom-left origin), already
// sorted and merged into commands. Each command is one draw call over its quads with one texture
// and one scissor rectangle. The UI module fills it; the render pipeline draws it after every
// camera, so the UI lies over the 3D view.
#include <cstdint>
#include <span>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Engine;
struct Texture;

struct UiDrawVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;
  Color32 color;     // straight alpha
};

struct UiDrawCommand {
  const Texture* texture = nullptr;  // null: white
  bool clipped = false;
  Rect clip;                         // screen pixels; used when clipped
  uint32_t firstVertex = 0;          // four per quad
  uint32_t vertexCount = 0;
};

struct UiDrawList {
  std::span<const UiDrawVertex> vertices;
  std::span<const UiDrawCommand> commands;
};

// The source of the UI drawn over an engine's frames; at most one per engine.
class UiOverlay {
 public:
  virtual ~UiOverlay() = default;
  // Lays the UI out if it has not been this frame and returns what to draw on a screen of that size.
  virtual const UiDrawList& BuildDrawList(int screenWidth, int screenHeight) = 0;

  // Registration, per engine: the overlay leaves with Set(engine, nullptr).
  static void Set(const Engine& engine, UiOverlay* overlay);
  static UiOverlay* Of(const Engine& engine);
};

}  // namespace engine
