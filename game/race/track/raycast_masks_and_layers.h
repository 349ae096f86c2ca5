#pragma once
// The physics layers and masks of the race, looked up by name once.
#include <cstdint>

namespace game::RaycastMasksAndLayers {

int ObstacleTriggerLayer();
uint32_t ObstacleTriggerLayerMask();
int RoadLayer();
uint32_t RoadLayerMask();
uint32_t RoadAndDefaultLayerMask();

}  // namespace game::RaycastMasksAndLayers
