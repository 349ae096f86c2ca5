/*
 * Builds the road surface and the walls beside it from arrays of points, and measures how tight
 * the road bends at each slice. The result of RoadBends fits the `bends` input of RoadMesh, which
 * stores it in the vertex alpha. RoadMesh lays out a grid of shared vertices for smooth shading
 * and adds the triangles after Finish, while WallMesh makes separate flat quads. Unusable input
 * gives zeros from RoadBends and null from the other two.
 */
#include "engine/render/procedural/road_mesh.h"

#include <vector>

#include "engine/math/scalar.h"
#include "engine/render/procedural/mesh_builder.h"

namespace engine {

std::vector<float> RoadBends(std::span<const Vector3> centre, std::span<const float> distances, float kerbRadius) {
  const size_t count = centre.size();
  std::vector<float> bends(count, 0.0f);
  if (count < 3 || distances.size() != count || kerbRadius <= 0.0f) return bends;
  constexpr float kReach = 10.0f;
  // Both indices only move forward, so the distances must ascend. `back` ends on the nearest slice
  // at least 10 m behind, `ahead` on the nearest at least 10 m in front, or on the ends of the
  // line.
  size_t back = 0, ahead = 0;
  for (size_t i = 0; i < count; ++i) {
    while (back + 1 < i && distances[i] - distances[back + 1] >= kReach) ++back;
    while (ahead + 1 < count && distances[ahead] - distances[i] < kReach) ++ahead;
    // The first and last slices have a chord on one side only and stay at 0.
    if (back >= i || ahead <= i) continue;
    Vector3 in = centre[i] - centre[back], out = centre[ahead] - centre[i];
    // Flattened so that a crest or dip doesn't count as a bend.
    in.y = out.y = 0.0f;
    const float length = distances[ahead] - distances[back];
    if (in.Magnitude() < 1e-3f || out.Magnitude() < 1e-3f || length <= 0.0f) continue;
    // The two chords of an arc turn by half its angle: radius = (length / 2) / turn.
    const float turn = Vector3::Angle(in, out) * Mathf::Deg2Rad;
    const float radius = turn > 1e-5f ? 0.5f * length / turn : 1e9f;
    // With a kerbRadius of 40, a radius of 80 gives 0, 60 gives 0.5, and 40 or less gives 1.
    bends[i] = Mathf::Clamp01((2.0f * kerbRadius - radius) / kerbRadius);
  }
  return bends;
}

std::shared_ptr<Mesh> RoadMesh(const RoadMeshInput& in) {
  const int across = in.pointsPerSlice;
  // At least two points across, since uv.y divides by across - 1.
  if (across < 2 || in.points.size() % static_cast<size_t>(across) != 0) return nullptr;
  const int slices = static_cast<int>(in.points.size()) / across;
  if (slices < 2 || in.distances.size() != static_cast<size_t>(slices)) return nullptr;
  if (!in.normals.empty() && in.normals.size() != in.points.size()) return nullptr;
  if (!in.bends.empty() && in.bends.size() != static_cast<size_t>(slices)) return nullptr;
  const bool looped = in.loopLength > 0.0f;
  // A loop repeats the first slice at the end, at the full length, so the distance runs on unbroken.
  const int rows = slices + (looped ? 1 : 0);
  auto at = [&](int row, int j) { return static_cast<size_t>((row % slices) * across + j); };

  // Crosses the differences between neighbours along and across the road, one-sided at the edges.
  // The sign is forced upwards, so the order of the points across doesn't matter.
  auto computedNormal = [&](int row, int j) {
    const int r = row % slices;
    const int prev = r > 0 ? r - 1 : (looped ? slices - 1 : 0);
    const int next = r + 1 < slices ? r + 1 : (looped ? 0 : slices - 1);
    const Vector3 along = in.points[at(next, j)] - in.points[at(prev, j)];
    const Vector3 side = in.points[at(r, j < across - 1 ? j + 1 : j)] - in.points[at(r, j > 0 ? j - 1 : j)];
    Vector3 n = Vector3::Cross(along, side).Normalized();
    return n.y < 0.0f ? n * -1.0f : n;
  };

  MeshBuilder builder;
  for (int row = 0; row < rows; ++row) {
    // On a 100 m loop whose last slice is at 95, the closing quads run from 95 to 100 instead of
    // back to 0.
    const float d = row < slices ? in.distances[static_cast<size_t>(row)] : in.loopLength;
    for (int j = 0; j < across; ++j) {
      const Vector3 n = in.normals.empty() ? computedNormal(row, j) : in.normals[at(row, j)];
      Color32 color = in.color;
      if (!in.bends.empty()) color.a = static_cast<uint8_t>(Mathf::Clamp01(in.bends[at(row, 0) / static_cast<size_t>(across)]) * 255.0f);
      builder.AddVertex(in.points[at(row, j)], n, {d, static_cast<float>(j) / static_cast<float>(across - 1)}, color);
    }
  }
  std::shared_ptr<Mesh> mesh = builder.Finish("Road");
  // Quads between neighbouring rows, wound to face along their vertices' normals.
  for (int row = 0; row + 1 < rows; ++row) {
    for (int j = 0; j + 1 < across; ++j) {
      // Rows aren't wrapped here, because a loop's repeated row has vertices of its own. With 3
      // points across, row 1 and j = 0 give a = 3, b = 4, c = 7, d = 6.
      const auto a = static_cast<uint32_t>(row * across + j), b = a + 1;
      const auto c = static_cast<uint32_t>((row + 1) * across + j + 1), d = c - 1;
      const Vector3 facing = Vector3::Cross(mesh->vertices[d] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
      const bool forward = Vector3::Dot(facing, mesh->normals[a] + mesh->normals[c]) >= 0.0f;
      if (forward)
        mesh->triangles.insert(mesh->triangles.end(), {a, d, c, a, c, b});
      else
        mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, b, c});
    }
  }
  return mesh;
}

std::shared_ptr<Mesh> WallMesh(std::span<const Vector3> line, float height, Color32 color, bool looped,
                               const Vector3& up) {
  if (line.size() < 2) return nullptr;
  MeshBuilder builder;
  // Four points make three segments, or four when looped; the modulo below joins the last point to
  // the first.
  const size_t segments = line.size() - (looped ? 0 : 1);
  const Vector3 lift = up.Normalized() * height;
  for (size_t i = 0; i < segments; ++i) {
    const Vector3& a = line[i];
    const Vector3& b = line[(i + 1) % line.size()];
    builder.AddDoubleSidedFace(a, a + lift, b + lift, b, color);
  }
  return builder.Finish("Wall");
}

}  // namespace engine
