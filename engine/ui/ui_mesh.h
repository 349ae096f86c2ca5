#pragma once
// The quads a UI graphic hands the UI pass: corners in the graphic's own rectangle space (the
// pivot at the origin, canvas units), texture coordinates in one texture page, a colour per
// vertex. The pass merges consecutive quads that share a texture and clip rectangle into one
// draw call, so graphics keep their quads on as few pages as they can.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

struct Texture;

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

class UiMesh {
 public:
  // A run of quads on one texture; null draws untextured (white).
  struct Run {
    const Texture* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
  };

  // Corners and uvs go bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const Texture* texture, const UiVertex (&corners)[4]) {
    if (runs_.empty() || runs_.back().texture != texture)
      runs_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), corners, corners + 4);
    runs_.back().vertexCount += 4;
  }
  // An axis-aligned quad with its uv rectangle; nothing for an empty rectangle.
  void AddRect(const Texture* texture, const Rect& r, const Rect& uv, Color32 c) {
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const UiVertex corners[4] = {{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, c},
                                 {{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, c},
                                 {{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, c},
                                 {{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, c}};
    AddQuad(texture, corners);
  }
  // Keeps the capacity, so a graphic rebuilt at the same size allocates nothing.
  void Clear() {
    vertices_.clear();
    runs_.clear();
  }

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }
  bool empty() const { return vertices_.empty(); }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace engine
