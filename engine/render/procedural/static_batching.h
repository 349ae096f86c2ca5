#pragma once
// Static batching: a level's scenery is hundreds of small meshes that never move. Combining those
// that share a material and layer into one mesh per grid cell turns them into a handful of draw
// calls, while the cells still let distant scenery be culled.
#include "engine/core/game_object.h"

namespace engine {

class StaticBatching {
 public:
  static constexpr float kDefaultCellSize = 150.0f;

  // Combines the active mesh renderers below `root` (root included) that have one material and no
  // property block. Each group (material, layer, cell of `cellSize` metres in root space) becomes
  // a child of `root` named "Combined Mesh" on that layer; the combined renderers are switched off
  // (their objects, colliders and scripts stay). Returns the number of combined meshes made.
  static int Combine(GameObject& root, float cellSize = kDefaultCellSize);
};

}  // namespace engine
