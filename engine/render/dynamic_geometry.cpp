/*
 * Turns trails, particles and debug lines into mesh data for one camera. Each builder empties the
 * mesh, appends vertices and indices through the small helpers, and recalculates the bounds last.
 * A false result means there is nothing to draw and the mesh is empty.
 */
#include "engine/render/dynamic_geometry.h"

#include "engine/core/transform.h"

namespace engine {
namespace {

// Clearing a vector keeps its capacity, so a refill of the same size needs no new memory.
void Reset(Mesh& mesh) {
  mesh.vertices.clear();
  mesh.normals.clear();
  mesh.uv.clear();
  mesh.colors.clear();
  mesh.triangles.clear();
}

// The four lists grow together, so one index addresses the same vertex in each of them.
void AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, Vector2 uv, Color color) {
  mesh.vertices.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uv.push_back(uv);
  mesh.colors.push_back(Color32::From(color));
}

// The corners go round the quad's edge; the two triangles share the diagonal from a to c.
void AddQuadIndices(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.triangles.insert(mesh.triangles.end(), {a, b, c, a, c, d});
}

}  // namespace

void ReserveQuads(Mesh& mesh, size_t quads) {
  mesh.vertices.reserve(4 * quads);
  mesh.normals.reserve(4 * quads);
  mesh.uv.reserve(4 * quads);
  mesh.colors.reserve(4 * quads);
  mesh.triangles.reserve(6 * quads);
}

bool BuildTrailRibbon(const TrailRenderer& trail, const Vector3& cameraPosition, Mesh& mesh) {
  Reset(mesh);
  const int stored = trail.positionCount();
  const Vector3 head = trail.transform().position();
  // When the last stored point already is the head, adding it again would make a segment of zero
  // length with no direction.
  const bool addHead = stored == 0 || trail.GetPosition(stored - 1) != head;
  const int count = stored + (addHead ? 1 : 0);
  // Also keeps count - 1, the divisor for `age` below, from being zero.
  if (count < 2) return false;
  auto point = [&](int i) { return i < stored ? trail.GetPosition(i) : head; };

  for (int i = 0; i < count; ++i) {
    const Vector3 p = point(i);
    // The direction runs from the previous point to the next, which smooths the bends; the two
    // ends use themselves in place of the missing neighbour.
    const Vector3 along = (point(i + 1 < count ? i + 1 : i) - point(i > 0 ? i - 1 : i)).Normalized();
    const Vector3 toCamera = (cameraPosition - p).Normalized();
    // Perpendicular to both the trail and the line of sight, so the ribbon shows its width to the
    // camera.
    const Vector3 side = Vector3::Cross(along, toCamera).Normalized();
    // 0 at the oldest point, 1 at the head: the start values belong to the head.
    const float age = static_cast<float>(i) / static_cast<float>(count - 1);
    const float halfWidth = 0.5f * Mathf::Lerp(trail.endWidth(), trail.startWidth(), age);
    const Color color = Color::Lerp(trail.endColor(), trail.startColor(), age);
    AddVertex(mesh, p - side * halfWidth, toCamera, {age, 0.0f}, color);
    AddVertex(mesh, p + side * halfWidth, toCamera, {age, 1.0f}, color);
    if (i > 0) {
      // Point i owns vertices 2i and 2i + 1. For i = 1 the base is 0 and the corners are 0, 2, 3,
      // 1, joining the first pair to the second.
      const auto base = static_cast<uint32_t>(2 * (i - 1));
      AddQuadIndices(mesh, base, base + 2, base + 3, base + 1);
    }
  }
  mesh.RecalculateBounds();
  return true;
}

bool BuildParticleQuads(const ParticleSystem& system, const Vector3& cameraRight, const Vector3& cameraUp,
                        std::span<Particle> scratch, Mesh& mesh) {
  Reset(mesh);
  // Only the first `count` entries of `scratch` are filled and read.
  const int count = system.GetParticles(scratch);
  if (count == 0) return false;
  const Vector3 normal = Vector3::Cross(cameraRight, cameraUp) * -1.0f;  // toward the camera
  for (int i = 0; i < count; ++i) {
    const Particle& p = scratch[static_cast<size_t>(i)];
    // Half the size on either side of the centre makes the quad startSize wide and high.
    const Vector3 right = cameraRight * (0.5f * p.startSize);
    const Vector3 up = cameraUp * (0.5f * p.startSize);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    AddVertex(mesh, p.position - right - up, normal, {0.0f, 0.0f}, p.startColor);
    AddVertex(mesh, p.position + right - up, normal, {1.0f, 0.0f}, p.startColor);
    AddVertex(mesh, p.position + right + up, normal, {1.0f, 1.0f}, p.startColor);
    AddVertex(mesh, p.position - right + up, normal, {0.0f, 1.0f}, p.startColor);
    // Listed from bottom left by way of top left, which is clockwise as the camera sees it.
    AddQuadIndices(mesh, base, base + 3, base + 2, base + 1);
  }
  mesh.RecalculateBounds();
  return true;
}

bool BuildLineList(std::span<const DebugLine> lines, Mesh& mesh) {
  Reset(mesh);
  if (lines.empty()) return false;
  for (const DebugLine& line : lines) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    AddVertex(mesh, line.start, Vector3::up, {0.0f, 0.0f}, line.color);
    AddVertex(mesh, line.end, Vector3::up, {1.0f, 0.0f}, line.color);
    // Two indices per line, not three: the triangle list serves as a line list here and has to be
    // drawn as one.
    mesh.triangles.push_back(base);
    mesh.triangles.push_back(base + 1);
  }
  mesh.RecalculateBounds();
  return true;
}

}  // namespace engine
