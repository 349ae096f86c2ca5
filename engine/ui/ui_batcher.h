#pragma once
// Turns the graphics of a frame, in draw order, into the UI draw list. Within each canvas, quads
// that overlap nothing of another texture or clip in between are free to move, so each quad
// goes to the earliest layer above everything under it that it cannot merge with; then the
// quads are grouped by layer, texture and clip, and each group is one draw call. Fully clipped
// or off-screen graphics are left out. All buffers are kept between frames.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Camera;
class Graphic;
class GraphicRaycaster;

struct UiItem {
  // Handles: hits are tested in the next frame's input phase, after objects may have gone.
  Ref<Graphic> graphic;
  Ref<const GraphicRaycaster> raycaster;
  Ref<const Camera> camera;  // world-space canvases
  bool worldSpace = false;  // then nothing without its camera
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;  // screen pixels
  int unit = 0;
};

class UiBatcher {
 public:
  UiBatcher();
  void Build(const std::vector<UiItem>& items, Vector2 screen);
  const UiDrawList& list() const { return list_; }

 private:
  struct Piece {
    uint32_t firstVertex;  // in positions_
    uint32_t meshVertex;   // in the graphic's mesh
    uint32_t vertexCount;
    const Texture* texture;
    Rect bounds;
    int item;
    int layer;
    int order;  // first-seen order of its key within the canvas
  };
  void Flush(size_t begin, const std::vector<UiItem>& items);

  std::vector<Vector2> positions_;  // screen positions of every kept quad corner
  std::vector<Piece> pieces_;
  std::vector<UiDrawVertex> vertices_;
  std::vector<UiDrawCommand> commands_;
  UiDrawList list_;
};

}  // namespace engine
