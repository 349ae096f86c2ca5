#pragma once
// The terrain under a level: a height grid over the road's bounds, out to where fog or the far
// plane hides its edge. Near the road it takes the height of the nearest road (any span of it, so
// a switchback's other leg or the deck of a bridge counts too): a little under the road edge beside
// the road, where the scenery stands, and well under the surface where it passes beneath the road.
// Away from the road it relaxes into smooth slopes. Built once when a level is dressed.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/mesh.h"
#include "game/race/track/road_slice.h"

namespace engine {
struct RenderSettings;
}  // namespace engine

namespace game {
class LevelPrefabConfig;
}  // namespace game

namespace game {

// Beside the road the ground lies this far under the road edge: as deep as the baker sinks the
// scenery pieces, so they stand on it.
inline constexpr float kGroundBelowRoadEdge = 0.2f;
// Where the ground passes under the road it stays at least this far below the surface.
inline constexpr float kGroundClearanceUnderRoad = 0.15f;

class GroundGrid {
 public:
  // `reach`: metres of ground beyond the road's bounds. Empty without two slices of road.
  static GroundGrid Build(const std::vector<game::RoadSlice>& slices, float reach);

  bool empty() const { return xs_.size() < 2 || zs_.size() < 2; }
  // The grid lines, ascending: about 10 m apart near the road, wider towards the edge.
  std::span<const float> xs() const { return xs_; }
  std::span<const float> zs() const { return zs_; }
  float height(size_t i, size_t j) const { return heights_[j * xs_.size() + i]; }
  // The surface on the meshes' own triangles (each cell split from its low corner to its high one);
  // clamped to the grid's edge outside it.
  float HeightAt(float x, float z) const;
  // The lowest of the surface at (x, z) and round it at `radius`: where a piece of that footprint
  // stands without floating on a slope.
  float LowestAround(float x, float z, float radius) const;

 private:
  std::vector<float> xs_;
  std::vector<float> zs_;
  std::vector<float> heights_;  // row by row along z
};

// One mesh per block of about 150 m of grid (the static batching's cell), in `color` shaded by slope
// and varied a little per vertex.
std::vector<std::shared_ptr<engine::Mesh>> GroundMeshes(const GroundGrid& grid, engine::Color color);

// Metres of ground a level needs beyond its road: where linear fog is complete or exponential fog
// all but complete, and never beyond the far plane.
float GroundReach(const engine::RenderSettings& settings, float farPlane);
// The main camera's, or the camera default when there is none yet.
float MainCameraFarPlane();

// The ground colour baked on the level's "Scenery" object; meadow green without one.
engine::Color LevelGroundColor(game::LevelPrefabConfig& level);

// Adds the level's "Ground": the grid's meshes on one shared "Lit" material, in the colour baked on
// the "Scenery" object. Nothing for an empty grid (a level without road slices).
void DressGround(game::LevelPrefabConfig& level, const GroundGrid& grid);

}  // namespace game
