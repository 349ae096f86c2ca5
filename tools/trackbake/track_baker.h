#pragma once
// Turns a track description into road slices and the level template, and refuses descriptions
// whose road the game could not use.
#include <string>
#include <vector>

#include "engine/serialize/json_text.h"
#include "game/race/track/road_slice.h"
#include "tools/trackbake/track_description.h"

namespace trackbake {

// The widest car of the game is 2.5 m; three abreast is the least a race needs to overtake.
inline constexpr float kWidestCarWidth = 2.5f;
inline constexpr float kMinRoadWidth = 3.0f * kWidestCarWidth;
// The projection onto the road accepts points this far beside a slice (plus half its width) and
// above or below it; separate sections must stay out of each other's box, with room for a car.
inline constexpr float kProjectionSideReach = 3.0f;
inline constexpr float kProjectionVerticalReach = 10.0f;
inline constexpr float kCarHeight = 2.0f;
// Track distance beyond which two slices count as separate sections.
inline constexpr float kSeparateSectionDistance = 60.0f;
// Walls: 3 m thick, more than a car at 400 km/h travels in one 0.02 s physics step (2.2 m).
inline constexpr float kWallThickness = 3.0f;
inline constexpr float kWallHeight = 4.0f;
inline constexpr float kWallDepthBelowRoad = 1.0f;
inline constexpr int kSpansPerWall = 2;
// A looped centre line must come back to its start this closely before it is closed exactly.
inline constexpr float kLoopClosureTolerance = 3.0f;
inline constexpr float kLoopHeadingTolerance = 3.0f;

struct BakeResult {
  std::vector<game::RoadSlice> slices;
  std::vector<std::string> problems;  // empty when the description is usable
  bool ok() const { return problems.empty(); }
};

// Slices a few metres apart with seven lateral points each (centre at index 3), distances rising
// from 0; on a loop the last slice stands where the first does. Then every check.
BakeResult BakeTrack(const TrackDescription& description);

// Sections that come within each other's projection box.
std::vector<std::string> FindCloseSections(const std::vector<game::RoadSlice>& slices, bool looped);

// {"template": ...}: the level root with its LevelPrefabConfig and slices, the road surface on
// "Road", the wall triggers on both edges, the modifiers, the placements and the scenery.
engine::Json WriteLevelTemplate(const TrackDescription& description, std::vector<game::RoadSlice>& slices);

}  // namespace trackbake
