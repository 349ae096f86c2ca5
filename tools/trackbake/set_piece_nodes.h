#pragma once
// The set pieces of a description as level template nodes: each machine beside the road, what it
// acts on, and the switch that runs it only while cars come.
#include <string>
#include <vector>

#include "engine/serialize/json_text.h"
#include "game/race/track/road_slices_map.h"
#include "tools/trackbake/track_description.h"

namespace trackbake {

// A set piece runs while a car is this far before the spot it acts on, or this far past it.
inline constexpr float kSetPieceWakeDistance = 140.0f;
inline constexpr float kSetPieceSleepDistance = 30.0f;

// Unknown kinds, spots off the track or off the road, and hazards that leave too little road free.
void CheckSetPieces(const TrackDescription& description, float trackLength, std::vector<std::string>& problems);

// "SetPieces": the parts of every set piece, each placed on its own in the level.
engine::Json SetPiecesNode(const TrackDescription& description, const game::RoadSlicesMap& map);

}  // namespace trackbake
