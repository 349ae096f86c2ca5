#pragma once
// Small hand-made tracks: straight lines and circles of slices with seven points each.
#include <vector>

#include "engine/math/scalar.h"
#include "engine/math/vector3.h"
#include "game/race/track/road_slice.h"

namespace test {

inline game::RoadSlice MakeSlice(engine::Vector3 center, engine::Vector3 forward, float width, float distance,
                                 int pointCount = game::kRoadSlicePointCount) {
  game::RoadSlice slice;
  const engine::Vector3 up = engine::Vector3::up;
  slice.forward = forward;
  slice.right = engine::Vector3::Cross(up, forward).Normalized();
  slice.centerPoint = {center, up, 0.0f};
  slice.width = width;
  slice.distanceFromStart = distance;
  for (int i = 0; i < pointCount; ++i) {
    const float offset = width * (static_cast<float>(i) / 6.0f - 0.5f);
    slice.points.push_back({center + slice.right * offset, up, offset});
  }
  return slice;
}

// Along +z from the origin, `count` slices `spacing` metres apart.
inline std::vector<game::RoadSlice> StraightTrack(int count, float spacing, float width = 12.0f) {
  std::vector<game::RoadSlice> slices;
  for (int i = 0; i < count; ++i) {
    const float d = spacing * static_cast<float>(i);
    slices.push_back(MakeSlice({0.0f, 0.0f, d}, engine::Vector3::forward, width, d));
  }
  return slices;
}

// A closed circle, clockwise seen from above, of length `length` in `segments` spans; the last
// slice stands where the first does.
inline std::vector<game::RoadSlice> CircleTrack(float length, int segments, float width = 12.0f) {
  std::vector<game::RoadSlice> slices;
  const float radius = length / (2.0f * engine::Mathf::PI);
  for (int i = 0; i <= segments; ++i) {
    const float angle = 2.0f * engine::Mathf::PI * static_cast<float>(i % segments) / static_cast<float>(segments);
    const engine::Vector3 center{radius - radius * engine::Mathf::Cos(angle), 0.0f, radius * engine::Mathf::Sin(angle)};
    const engine::Vector3 forward{engine::Mathf::Sin(angle), 0.0f, engine::Mathf::Cos(angle)};
    slices.push_back(MakeSlice(center, forward, width, length * static_cast<float>(i) / static_cast<float>(segments)));
  }
  return slices;
}

}  // namespace test
