/*
 * Projects the mesh runs of each visible item to screen positions, gives every kept run a layer,
 * and writes vertices and draw commands unit by unit. Build collects runs as pieces while the
 * items' unit stays the same; Flush then sorts those pieces, merges neighbours with one key and
 * drops them, so no draw call spans two units. Pieces hold an item index and an offset into
 * positions_, so both must stay put until the Flush. The items of one unit have to be adjacent in
 * the input.
 */
#include "engine/ui/ui_batcher.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// Room made up front for a full race HUD with every car's labels, so a screen busier than any
// before (a new peak of labels in view mid-race) grows no list.
constexpr size_t kTypicalVertices = 4096;
constexpr size_t kTypicalPieces = 1024;
constexpr size_t kTypicalCommands = 256;

// The clip rectangles matter only when both sides are clipped. Textures are separate arguments
// because one item's mesh can hold runs on several textures.
bool SameKey(const Texture* a, const UiItem& ia, const Texture* b, const UiItem& ib) {
  if (a != b || ia.clipped != ib.clipped) return false;
  return !ia.clipped || (ia.clip.x == ib.clip.x && ia.clip.y == ib.clip.y && ia.clip.width == ib.clip.width &&
                         ia.clip.height == ib.clip.height);
}

// Adding 0.5 before the cast rounds to nearest: 255 at a tint of 0.5 gives 128.0 and stores 128.
// The clamp keeps a tint above 1 from wrapping past 255.
Color32 Shade(Color32 c, Color tint, float alpha) {
  auto channel = [](uint8_t v, float k) { return static_cast<uint8_t>(Mathf::Clamp(v * k + 0.5f, 0.0f, 255.0f)); };
  return {channel(c.r, tint.r), channel(c.g, tint.g), channel(c.b, tint.b), channel(c.a, tint.a * alpha)};
}

}  // namespace

UiBatcher::UiBatcher() {
  positions_.reserve(kTypicalVertices);
  vertices_.reserve(kTypicalVertices);
  pieces_.reserve(kTypicalPieces);
  commands_.reserve(kTypicalCommands);
}

void UiBatcher::Build(const std::vector<UiItem>& items, Vector2 screen) {
  positions_.clear();
  pieces_.clear();
  vertices_.clear();
  commands_.clear();
  const Rect screenRect{0.0f, 0.0f, screen.x, screen.y};
  // World-space canvases project every vertex through their camera: its mapping is made once.
  const Camera* projected = nullptr;
  Camera::Projection projection;
  size_t unitBegin = 0;
  for (size_t index = 0; index < items.size(); ++index) {
    const UiItem& item = items[index];
    if (index > 0 && item.unit != items[index - 1].unit) {
      Flush(unitBegin, items);
      unitBegin = pieces_.size();
    }
    const Graphic* graphic = item.graphic.get();
    if (graphic == nullptr || item.alpha <= 0.0f) continue;
    const Matrix4x4& m = graphic->transform().localToWorldMatrix();
    const Camera* camera = item.camera.get();
    if (camera != nullptr && camera != projected) {
      projection = camera->projection();
      projected = camera;
    }
    const UiMesh& mesh = graphic->mesh();
    const Rect& visible = item.clipped ? item.clip : screenRect;
    for (const UiMesh::Run& run : mesh.runs()) {
      const auto first = static_cast<uint32_t>(positions_.size());
      float xMin = Mathf::Infinity, yMin = Mathf::Infinity, xMax = -Mathf::Infinity, yMax = -Mathf::Infinity;
      bool behind = false;
      for (uint32_t v = run.firstVertex; v < run.firstVertex + run.vertexCount; ++v) {
        const Vector2 p = mesh.vertices()[v].position;
        Vector3 world = m.MultiplyPoint3x4({p.x, p.y, 0.0f});
        if (camera != nullptr) {
          world = projection.WorldToScreenPoint(world);
          // A single corner at or behind the camera is enough to drop the whole run below.
          behind = behind || world.z <= 0.0f;
        }
        positions_.push_back({world.x, world.y});
        xMin = Mathf::Min(xMin, world.x);
        yMin = Mathf::Min(yMin, world.y);
        xMax = Mathf::Max(xMax, world.x);
        yMax = Mathf::Max(yMax, world.y);
      }
      const Rect bounds = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
      if (behind || run.vertexCount == 0 || !bounds.Overlaps(visible)) {
        // Gives the dropped run's positions back, so the next run starts at the same offset.
        positions_.resize(first);
        continue;
      }
      Piece piece{first, run.firstVertex, run.vertexCount, run.texture, bounds, static_cast<int>(index), 0, 0};
      // Above everything it overlaps; one layer higher over what it cannot merge with.
      int order = -1;
      // Say A is on texture 1 at layer 0 and B, on texture 2, overlaps it: B gets layer 1. A later
      // C on texture 1 stays at layer 0 and merges with A if it overlaps only A, but goes to layer
      // 2 if it overlaps B.
      for (size_t j = unitBegin; j < pieces_.size(); ++j) {
        const Piece& below = pieces_[j];
        const bool same = SameKey(below.texture, items[static_cast<size_t>(below.item)], piece.texture, item);
        if (same && order < 0) order = below.order;
        if (below.bounds.Overlaps(bounds)) piece.layer = std::max(piece.layer, below.layer + (same ? 0 : 1));
      }
      // A new key takes the current piece count, which is larger than the order of any earlier key
      // in the unit, so no two keys share a number.
      piece.order = order >= 0 ? order : static_cast<int>(pieces_.size());
      pieces_.push_back(piece);
    }
  }
  Flush(unitBegin, items);
  list_.vertices = vertices_;
  list_.commands = commands_;
}

void UiBatcher::Flush(size_t begin, const std::vector<UiItem>& items) {
  if (begin >= pieces_.size()) return;
  // Draw order breaks ties (first positions grow with it); std::sort needs no extra buffer.
  std::sort(pieces_.begin() + static_cast<std::ptrdiff_t>(begin), pieces_.end(), [](const Piece& a, const Piece& b) {
    // Layer comes first to keep overlaps right; order then brings pieces of one key together so
    // that the loop below can merge them.
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order != b.order ? a.order < b.order : a.firstVertex < b.firstVertex;
  });
  const size_t firstCommand = commands_.size();
  for (size_t p = begin; p < pieces_.size(); ++p) {
    const Piece& piece = pieces_[p];
    const UiItem& item = items[static_cast<size_t>(piece.item)];
    const Graphic& graphic = *item.graphic.get();
    const UiMesh& mesh = graphic.mesh();
    // The tint is applied to the copied vertices, so a tint change needs a new batch but no new
    // mesh.
    const Color tint = graphic.transitionTint();
    const auto firstVertex = static_cast<uint32_t>(vertices_.size());
    for (uint32_t v = 0; v < piece.vertexCount; ++v) {
      const UiVertex& source = mesh.vertices()[piece.meshVertex + v];
      vertices_.push_back({positions_[piece.firstVertex + v], source.uv, Shade(source.color, tint, item.alpha)});
    }
    // Only commands of this unit may grow. Once one exists, the piece at p - 1 is the last one it
    // covers, so that piece's item supplies the clip to compare.
    if (commands_.size() > firstCommand) {
      UiDrawCommand& last = commands_.back();
      const UiItem& lastItem = items[static_cast<size_t>(pieces_[p - 1].item)];
      if (SameKey(last.texture, lastItem, piece.texture, item)) {
        last.vertexCount += piece.vertexCount;
        continue;
      }
    }
    commands_.push_back({piece.texture, item.clipped, item.clip, firstVertex, piece.vertexCount});
  }
  pieces_.resize(begin);
}

}  // namespace engine
