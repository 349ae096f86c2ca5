#pragma once
// Internal to engine/physics: a flat grid over a static triangle mesh for ray casts. Each cell lists
// the triangles whose box, seen along the mesh's y axis, overlaps it; a ray tests the triangles of
// the cells it crosses, nearest cell first, instead of walking the mesh's tree. A road is mostly
// level, so the common near-vertical ray visits a single cell.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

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

  // Hands every triangle the segment from → to (mesh space) may cross to `triangles`, cell by cell
  // along the segment, until its closest hit lies before the next cell.
  void Cast(const btVector3& from, const btVector3& to, btTriangleRaycastCallback& triangles) const;

 private:
  // Cells are stored by blocks of kBlockSide × kBlockSide; blocks no triangle touches take no room.
  static constexpr int kBlockSide = 8;
  static constexpr int kBlockCells = kBlockSide * kBlockSide;

  void Build();
  int CellSlot(int column, int row) const;  // index into cellStart_, or -1 for an empty block
  // Tests the cell's triangles whose box meets `segment`, the box of the ray's whole track.
  void TestCell(int column, int row, const FlatBox& segment, btTriangleRaycastCallback& triangles) const;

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
};

}  // namespace engine
