#pragma once
// Scatters a description's scenery sets beside the baked road. A piece stands in its set's band
// beyond the road edge of the slice it was placed by, and is kept only when it is clear of every
// span of the road, not just the nearest one: a switchback's other leg, the far side of a loop or
// the deck of a bridge may pass within the band. Pieces do not overlap each other either.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/race/track/road_slice.h"
#include "game/race/track/scenery_piece.h"
#include "tools/trackbake/track_description.h"

namespace trackbake {

// Every footprint stays this far outside the road edges, where the walls stand.
inline constexpr float kSceneryRoadClearance = 1.0f;
// Tries per piece before it is left out (its stretch of band is taken by the road or other pieces).
inline constexpr int kSceneryAttempts = 8;
// Pieces stand a little below the road edge so that they never float on their base.
inline constexpr float kScenerySink = 0.2f;
inline constexpr float kMaxSceneryDensity = 100.0f;   // pieces per 100 m of track
inline constexpr float kMaxSceneryDistance = 300.0f;  // metres from the road edge
inline constexpr float kMaxSceneryScale = 10.0f;
inline constexpr float kMaxSceneryTint = 2.0f;

struct SceneryPlacement {
  game::SceneryKind kind = game::SceneryKind::Tree;
  int variant = 0;
  engine::Color color = engine::Color::white;
  float scale = 1.0f;
  engine::Vector3 position;
  float yaw = 0.0f;              // degrees about +y
  float footprintRadius = 0.0f;  // scaled
};

// The road seen from above: two triangles per span between neighbouring slices, edge to edge.
class RoadFootprint {
 public:
  explicit RoadFootprint(const std::vector<game::RoadSlice>& slices);
  // True when every span of the road is at least `clearance` metres from `point` (x and z only).
  bool IsClear(const engine::Vector3& point, float clearance) const;

 private:
  struct Span {
    engine::Vector2 corners[4];  // left, right of one slice; right, left of the next
    engine::Vector2 centre;
    float radius = 0.0f;
  };
  std::vector<Span> spans_;
};

// Problems with the sets' fields, in the baker's words.
void CheckScenery(const std::vector<ScenerySet>& sets, std::vector<std::string>& problems);

// Ground the scenery leaves free (where billboards stand and the cars see them), seen from above.
struct KeptClearCircle {
  engine::Vector3 centre;
  float radius = 0.0f;
};

// The pieces of every set, set by set; the same sets and slices give the same pieces. No piece's
// footprint reaches into `keptClear`.
std::vector<SceneryPlacement> PlaceScenery(const std::vector<ScenerySet>& sets,
                                           const std::vector<game::RoadSlice>& slices, bool looped,
                                           const std::vector<KeptClearCircle>& keptClear = {});

}  // namespace trackbake
