#pragma once
// The traffic of a description as level template nodes: a baked route per entry and its vehicles.
#include <string>
#include <vector>

#include "engine/serialize/json_text.h"
#include "game/race/track/road_slices_map.h"
#include "tools/trackbake/track_description.h"

namespace trackbake {

// Route points stand this far apart along the road.
inline constexpr float kTrafficPointSpacing = 10.0f;

// Unknown kinds, routes off the track or too short for their vehicles, vehicles off the road.
void CheckTraffic(const TrackDescription& description, float trackLength, std::vector<std::string>& problems);

// "Traffic": per entry a "TrafficRoute_<i>" and its vehicles, each standing where it starts.
engine::Json TrafficNode(const TrackDescription& description, const game::RoadSlicesMap& map);

}  // namespace trackbake
