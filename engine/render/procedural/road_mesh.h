#pragma once
// Meshes along the track, from plain arrays of the baked cross-sections.
//
// The road mesh's uv carries the track: uv.x = distance from the start in metres, uv.y = 0 at a
// slice's first point to 1 at its last. The "Road" shader reads the shadow strip at
// uv.x / _TrackLength and its texture through _MainTex_ST (a scale x of 0.1 repeats it every 10 m).
#include <memory>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace engine {

struct RoadMeshInput {
  // Slice after slice, `pointsPerSlice` points each, across the road in one consistent direction.
  std::span<const Vector3> points;
  // The surface normals in the same layout; empty: worked out from the grid.
  std::span<const Vector3> normals;
  // Per slice, metres from the start.
  std::span<const float> distances;
  int pointsPerSlice = 0;
  // Above 0: the track is a loop of this length and the last slice joins the first.
  float loopLength = 0.0f;
  Color32 color{255, 255, 255, 255};
  // Per slice, 0..1: how tight the bend is there (the vertex alpha; "Road" lays kerbs where it is
  // above a half). Empty: none.
  std::span<const float> bends{};
};

// Per slice of a centre line, 0 on the straight rising to 1 where the bend's radius is at or below
// `kerbRadius` (ramping from twice that), taken over the slices within 10 m each way.
std::vector<float> RoadBends(std::span<const Vector3> centre, std::span<const float> distances, float kerbRadius);

// Null when the arrays are inconsistent (fewer than two slices, sizes that don't match).
std::shared_ptr<Mesh> RoadMesh(const RoadMeshInput& input);

// A wall standing on a line of points (a road edge), `height` up along `up`, seen from both sides.
std::shared_ptr<Mesh> WallMesh(std::span<const Vector3> line, float height, Color32 color, bool looped,
                               const Vector3& up = Vector3::up);

}  // namespace engine
