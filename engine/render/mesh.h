#pragma once
// Triangle mesh data as the render backend uploads it. Plain data: callers fill the arrays, then
// RecalculateBounds.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color32> colors;
  std::vector<uint32_t> triangles;  // three indices per triangle
  Bounds bounds;                    // local space

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  // The box around every vertex; zero size at the origin for an empty mesh.
  void RecalculateBounds();
};

}  // namespace engine
