/*
 * Turns faces, simple solids and whole meshes into the parallel vertex arrays and index list of
 * one Mesh. The solids break down into AddFace calls, which give each face its own vertices so
 * that edges stay hard. AddFace and AddMesh both go through AddVertex, where the current transform
 * is applied, so a transform affects only what is added after it. Finish hands the mesh over and
 * puts an empty one in its place: vertex indices start again at 0, but the transform stays as it
 * was.
 */
#include "engine/render/procedural/mesh_builder.h"

#include <algorithm>
#include <array>

namespace engine {

void MeshBuilder::SetTransform(const Matrix4x4& transform) {
  transform_ = transform;
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns the
  // slope (1, -1, 0) into (2, -1, 0) and its normal (1, 1, 0) into (0.5, 1, 0), still at right
  // angles.
  normalTransform_ = transform.Inverse().Transpose();
}

uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, Vector2 uv, Color32 color) {
  const auto index = static_cast<uint32_t>(mesh_->vertices.size());
  mesh_->vertices.push_back(Place(position));
  mesh_->normals.push_back(Turn(normal));
  mesh_->uv.push_back(uv);
  mesh_->colors.push_back(color);
  return index;
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { mesh_->triangles.insert(mesh_->triangles.end(), {a, b, c}); }

void MeshBuilder::AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward, Color32 color) {
  Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
  // Only the sign counts, so `outward` need not be normalized. For a = (0, 0, 0), b = (1, 0, 0), c
  // = (0, 0, 1) the cross product is (0, -1, 0); if `outward` is up, the normal becomes (0, 1, 0)
  // and the indices go in as a, c, b.
  const bool flip = Vector3::Dot(normal, outward) < 0.0f;
  if (flip) normal = normal * -1.0f;
  const uint32_t ia = AddVertex(a, normal, {0.0f, 0.0f}, color);
  const uint32_t ib = AddVertex(b, normal, {1.0f, 0.0f}, color);
  const uint32_t ic = AddVertex(c, normal, {1.0f, 1.0f}, color);
  if (flip)
    AddTriangle(ia, ic, ib);
  else
    AddTriangle(ia, ib, ic);
}

void MeshBuilder::AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward,
                          Color32 color) {
  Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
  const bool flip = Vector3::Dot(normal, outward) < 0.0f;
  if (flip) normal = normal * -1.0f;
  const uint32_t ia = AddVertex(a, normal, {0.0f, 0.0f}, color);
  const uint32_t ib = AddVertex(b, normal, {0.0f, 1.0f}, color);
  const uint32_t ic = AddVertex(c, normal, {1.0f, 1.0f}, color);
  const uint32_t id = AddVertex(d, normal, {1.0f, 0.0f}, color);
  // Both triangles share the diagonal a-c. The normal comes from a, b and c alone, so d has to lie
  // in their plane for the shading to fit.
  if (flip) {
    AddTriangle(ia, ic, ib);
    AddTriangle(ia, id, ic);
  } else {
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
  }
}

void MeshBuilder::AddDoubleSidedFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                     Color32 color) {
  const Vector3 normal = Vector3::Cross(b - a, c - a);
  AddFace(a, b, c, d, normal, color);
  AddFace(a, b, c, d, normal * -1.0f, color);
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size, Color32 color) {
  AddTaperedBox(center, size, {1.0f, 1.0f}, color, color);
}

void MeshBuilder::AddTaperedBox(const Vector3& center, const Vector3& size, Vector2 topScale, Color32 sideColor,
                                Color32 topColor) {
  const Vector3 h = size * 0.5f;
  const Vector3 tb{h.x * topScale.x, h.y, h.z * topScale.y};
  // Corners: bottom ring then top ring, each left-back, right-back, right-front, left-front.
  const std::array<Vector3, 8> p = {
      center + Vector3{-h.x, -h.y, -h.z},   center + Vector3{h.x, -h.y, -h.z},   center + Vector3{h.x, -h.y, h.z},
      center + Vector3{-h.x, -h.y, h.z},    center + Vector3{-tb.x, tb.y, -tb.z}, center + Vector3{tb.x, tb.y, -tb.z},
      center + Vector3{tb.x, tb.y, tb.z},   center + Vector3{-tb.x, tb.y, tb.z}};
  auto face = [&](int a, int b, int c, int d, Color32 color) {
    const Vector3 mid = (p[a] + p[b] + p[c] + p[d]) * 0.25f;
    // The direction from the box's centre to the face's middle points outward, so the corner lists
    // below need only run around each face, either way round.
    AddFace(p[a], p[b], p[c], p[d], mid - center, color);
  };
  face(0, 1, 2, 3, sideColor);  // bottom
  face(4, 5, 6, 7, topColor);   // top
  face(0, 1, 5, 4, sideColor);  // back
  face(3, 2, 6, 7, sideColor);  // front
  face(0, 3, 7, 4, sideColor);  // left
  face(1, 2, 6, 5, sideColor);  // right
}

void MeshBuilder::AddCylinder(const Vector3& baseCenter, float radius, float height, int segments, Color32 sideColor,
                              Color32 capColor) {
  // With two segments r0 and r1 would be opposite, and their sum, used below as the outward
  // direction, would vanish.
  segments = std::max(segments, 3);
  const Vector3 top = baseCenter + Vector3{0.0f, height, 0.0f};
  for (int i = 0; i < segments; ++i) {
    const float a0 = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = Mathf::PI * 2.0f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 r0{Mathf::Cos(a0) * radius, 0.0f, Mathf::Sin(a0) * radius};
    const Vector3 r1{Mathf::Cos(a1) * radius, 0.0f, Mathf::Sin(a1) * radius};
    AddFace(baseCenter + r0, top + r0, top + r1, baseCenter + r1, r0 + r1, sideColor);
    AddFace(top, top + r0, top + r1, Vector3::up, capColor);
    AddFace(baseCenter, baseCenter + r0, baseCenter + r1, Vector3::down, capColor);
  }
}

void MeshBuilder::AddCone(const Vector3& baseCenter, float radius, float height, int segments, Color32 color) {
  segments = std::max(segments, 3);
  const Vector3 apex = baseCenter + Vector3{0.0f, height, 0.0f};
  for (int i = 0; i < segments; ++i) {
    const float a0 = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = Mathf::PI * 2.0f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 r0{Mathf::Cos(a0) * radius, 0.0f, Mathf::Sin(a0) * radius};
    const Vector3 r1{Mathf::Cos(a1) * radius, 0.0f, Mathf::Sin(a1) * radius};
    // A cone's normal rises by radius / height per unit outward. AddFace needs only the right
    // side, not the exact slope; Max keeps a zero height from dividing by zero.
    const Vector3 outward = r0 + r1 + Vector3{0.0f, radius * radius / Mathf::Max(height, 1e-3f), 0.0f};
    AddFace(baseCenter + r0, apex, baseCenter + r1, outward, color);
    AddFace(baseCenter, baseCenter + r0, baseCenter + r1, Vector3::down, color);
  }
}

void MeshBuilder::AddMesh(const Mesh& mesh) {
  // Read before the vertices go in, because the added mesh counts from 0: with 8 vertices present,
  // its index 2 becomes 10.
  const auto base = static_cast<uint32_t>(mesh_->vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    // Attributes the source lacks get a default, so the builder's arrays stay equal in length.
    AddVertex(mesh.vertices[i], i < mesh.normals.size() ? mesh.normals[i] : Vector3::up,
              i < mesh.uv.size() ? mesh.uv[i] : Vector2{}, i < mesh.colors.size() ? mesh.colors[i] : Color32{255, 255, 255, 255});
  }
  for (uint32_t index : mesh.triangles) mesh_->triangles.push_back(base + index);
}

std::shared_ptr<Mesh> MeshBuilder::Finish(std::string name) {
  std::shared_ptr<Mesh> mesh = std::move(mesh_);
  mesh->name = std::move(name);
  mesh->RecalculateBounds();
  // The move left mesh_ null, and the next AddVertex would dereference it.
  mesh_ = std::make_shared<Mesh>();
  return mesh;
}

}  // namespace engine
