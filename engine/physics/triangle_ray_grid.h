#pragma once
// Internal to engine/physics: a flat grid over a static triangle mesh for ray casts. Each cell lists
// the triangles that meet it seen along the mesh's y axis; a ray tests the triangles of the cells
// it crosses, nearest cell first, instead of walking the mesh's tree. A road is mostly level, so
// the common near-vertical ray visits a single cell.
#include <LinearMath/btVector3.h>

#include <vector>

namespace engine {

class TriangleRayGrid {
 public:
  // A triangle's box seen along y, grown a little as Bullet's hit test is (see the .cpp).
  struct FlatBox {
    float minX, maxX, minZ, maxZ;
  };

  // The mesh's vertices and index triples, kept by the caller for the grid's life.
  TriangleRayGrid(const std::vector<btVector3>& vertices, const std::vector<int>& indices);

  // The closest front face the segment from → to (mesh space) crosses before `fraction` of its
  // length, as Bullet's triangle ray test with back faces filtered finds it: lowers `fraction` to
  // that hit, sets `normal` (unit, mesh space) and returns true; false when no face is nearer.
  bool Cast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const;

 private:
  // Cells are stored by blocks of kBlockSide × kBlockSide; blocks no triangle touches take no room.
  static constexpr int kBlockSide = 8;
  static constexpr int kBlockCells = kBlockSide * kBlockSide;

  void Build();
  int CellSlot(int column, int row) const;  // index into cellStart_, or -1 for an empty block
  struct Segment;
  // Tests the cell's triangles whose box meets the box of the ray's whole track.
  void TestCell(int column, int row, Segment& segment) const;
  bool TestTriangle(int triangle, Segment& segment) const;
  const btVector3& Corner(size_t triangle, int corner) const {
    return vertices_[static_cast<size_t>(indices_[triangle * 3 + static_cast<size_t>(corner)])];
  }

  const std::vector<btVector3>& vertices_;
  const std::vector<int>& indices_;
  float minX_ = 0.0f, minZ_ = 0.0f;
  float cellSize_ = 1.0f;
  int columns_ = 0, rows_ = 0;  // cells along x and along z
  int blockColumns_ = 0;
  std::vector<int> blockSlot_;  // per block: its first cell's slot, or -1
  std::vector<int> cellStart_;  // the cell in slot s lists triangles_[cellStart_[s] .. cellStart_[s + 1])
  std::vector<int> triangles_;
  std::vector<FlatBox> boxes_;  // per triangle: a cell lists triangles whose box overlaps a wide
                                // cell, most of which a near-vertical ray misses by its box alone
  std::vector<btVector3> normals_;  // per triangle: (b - a) × (c - a), as Bullet's test makes it
  std::vector<btScalar> offsets_;   // per triangle: a · normal
};

}  // namespace engine
