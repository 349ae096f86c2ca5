/*
 * Resolves the race's layer names to indices and masks on the first call of any accessor, then
 * answers from that one table.
 */
#include "game/race/track/raycast_masks_and_layers.h"

#include "engine/core/layers.h"

namespace game::RaycastMasksAndLayers {
namespace {

struct Table {
  int obstacleTriggerLayer = engine::LayerMask::NameToLayer("ObstacleTrigger");
  uint32_t obstacleTriggerLayerMask = engine::LayerMask::GetMask({"ObstacleTrigger"});
  int roadLayer = engine::LayerMask::NameToLayer("Road");
  uint32_t roadLayerMask = engine::LayerMask::GetMask({"Road"});
  uint32_t roadAndDefaultLayerMask = engine::LayerMask::GetMask({"Road", "Default"});
};

// A function-local static delays the lookup until first use rather than program start, so the
// engine's layer names must be in place by then. Later changes to them are not picked up.
const Table& Layers() {
  static const Table table;
  return table;
}

}  // namespace

int ObstacleTriggerLayer() { return Layers().obstacleTriggerLayer; }
uint32_t ObstacleTriggerLayerMask() { return Layers().obstacleTriggerLayerMask; }
int RoadLayer() { return Layers().roadLayer; }
uint32_t RoadLayerMask() { return Layers().roadLayerMask; }
uint32_t RoadAndDefaultLayerMask() { return Layers().roadAndDefaultLayerMask; }

}  // namespace game::RaycastMasksAndLayers
