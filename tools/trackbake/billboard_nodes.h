#pragma once
// The billboards of a description as level template nodes: two posts, a frame and the board,
// whose advert and fixed picture are two renderers in the same place, one shown at a time.
#include <string>
#include <vector>

#include "engine/serialize/json_text.h"
#include "game/race/track/road_slices_map.h"
#include "tools/trackbake/scenery_placement.h"
#include "tools/trackbake/track_description.h"

namespace trackbake {

inline constexpr float kBoardWidth = 8.0f;
inline constexpr float kBoardHeight = 4.0f;
// Past the walls (3 m thick beyond the edge) and no further than a car's camera picks the board out.
inline constexpr float kMinBillboardOffset = 3.0f;
inline constexpr float kMaxBillboardOffset = 40.0f;
inline constexpr float kMinBillboardHeight = 0.5f;
inline constexpr float kMaxBillboardHeight = 8.0f;
inline constexpr float kMaxBillboardFacing = 60.0f;
// The board's ends and middle stay this far from every span of the road seen from above, so it
// stands over no other section (a switchback's other leg, the far side of a circuit).
inline constexpr float kBillboardRoadClearance = 2.5f;

// Missing fields, unknown sides and adverts, distances off the track and boards too close to the
// road, too far, too high or turned too far.
void CheckBillboards(const TrackDescription& description, const std::vector<game::RoadSlice>& slices,
                     std::vector<std::string>& problems);

// Where each billboard stands, seen from above, and the ground in front of it the cars look across:
// the scenery keeps out of both.
std::vector<KeptClearCircle> BillboardFootprints(const TrackDescription& description, const game::RoadSlicesMap& map);

// "Billboards": one "Billboard_<i>" per entry, carrying the in-game advert components.
engine::Json BillboardsNode(const TrackDescription& description, const game::RoadSlicesMap& map);

}  // namespace trackbake
