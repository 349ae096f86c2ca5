#pragma once
// Assembles low-poly meshes from faces. Faces are flat-shaded (one normal per face) and wound so
// that their front looks along the given outward direction: the renderer culls back faces.
// Winding: a triangle (a, b, c) faces along Cross(b - a, c - a), which the camera sees clockwise.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  MeshBuilder() : mesh_(std::make_shared<Mesh>()) {}

  // Applied to everything added after it (positions and normals); identity at first.
  void SetTransform(const Matrix4x4& transform);

  uint32_t AddVertex(const Vector3& position, const Vector3& normal, Vector2 uv, Color32 color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // A flat triangle or quad (corners in order around it) facing `outward`.
  void AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward, Color32 color);
  void AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward,
               Color32 color);
  // The same face seen from both sides (thin walls, boards).
  void AddDoubleSidedFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, Color32 color);

  // Axis-aligned in the current transform.
  void AddBox(const Vector3& center, const Vector3& size, Color32 color);
  // A box whose top face is `topScale` x the bottom one (cabins, roofs, rails).
  void AddTaperedBox(const Vector3& center, const Vector3& size, Vector2 topScale, Color32 sideColor,
                     Color32 topColor);
  // Along the local y axis from `baseCenter` up by `height`; caps in `capColor`.
  void AddCylinder(const Vector3& baseCenter, float radius, float height, int segments, Color32 sideColor,
                   Color32 capColor);
  void AddCone(const Vector3& baseCenter, float radius, float height, int segments, Color32 color);

  // Appends another mesh through the current transform.
  void AddMesh(const Mesh& mesh);

  // The mesh with its bounds; the builder starts a new one afterwards.
  std::shared_ptr<Mesh> Finish(std::string name);

 private:
  Vector3 Place(const Vector3& p) const { return transform_.MultiplyPoint3x4(p); }
  Vector3 Turn(const Vector3& n) const { return normalTransform_.MultiplyVector(n).Normalized(); }

  std::shared_ptr<Mesh> mesh_;
  Matrix4x4 transform_ = Matrix4x4::identity;
  Matrix4x4 normalTransform_ = Matrix4x4::identity;
};

}  // namespace engine
