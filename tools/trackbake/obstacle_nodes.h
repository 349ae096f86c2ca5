#pragma once
// The obstacles of a description and the start light, as level template nodes.
#include <string>
#include <vector>

#include "engine/serialize/json_text.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "game/race/obstacles/obstacle_look.h"
#include "game/race/track/road_slices_map.h"
#include "tools/trackbake/track_description.h"

namespace trackbake {

// Warnings and activations stand this far before a moving hazard.
inline constexpr float kWarningDistance = 150.0f;
inline constexpr float kActivationDistance = 90.0f;
// The start light stands beside the road this far past the start line.
inline constexpr float kStartLightDistance = 12.0f;
// How far past the road's edge the start light and the warning signs stand.
inline constexpr float kStartLightOutside = 1.5f;
inline constexpr float kWarningSignOutside = 1.5f;
inline constexpr const char* kStartLightController = "Animations/StartTrafficLight";

// The point `lateral` m from the road's middle on `slice`: on the road its own point, past an edge
// straight out from that edge (the road's points stop at its edges).
engine::Vector3 RoadsidePoint(const game::RoadSliceNative& slice, float lateral);

// A part's look as plain data for the game's dressing (its mesh is made when the level loads).
engine::Json Look(game::ObstacleShape shape, engine::Vector3 size, engine::Color color);

// Unknown kinds, distances off the track and obstacles off the road or with too little road left.
void CheckObstacles(const TrackDescription& description, float trackLength, std::vector<std::string>& problems);

// "Obstacles": one child per obstacle, with its triggers, look and behaviour.
engine::Json ObstaclesNode(const TrackDescription& description, const game::RoadSlicesMap& map);

// "StartTrafficLight": post, housing and four lamps, switched by its countdown clip.
engine::Json StartLightNode(const TrackDescription& description, const game::RoadSlicesMap& map, float trackLength);

}  // namespace trackbake
