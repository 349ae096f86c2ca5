#include "engine/physics/triangle_ray_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Bullet counts a hit a hair outside a triangle's edges as inside: boxes grow by this share of
// their size (and a tenth of a millimetre) so such a triangle is listed in that cell too.
constexpr float kRelativePadding = 1e-3f;
constexpr float kAbsolutePadding = 1e-4f;
constexpr double kCellShareOfTriangle = 0.25;  // of the mean triangle width
constexpr double kMinCellSize = 1e-3;
// Room limits: triangle references and block table entries per triangle (and a few blocks for tiny meshes).
constexpr double kMaxReferencesPerTriangle = 32.0;
constexpr double kMaxBlocksPerTriangle = 4.0;
constexpr double kMinBlocks = 64.0;

using FlatBox = TriangleRayGrid::FlatBox;

FlatBox TriangleBox(const std::vector<btVector3>& vertices, const std::vector<int>& indices, size_t triangle) {
  const btVector3& a = vertices[static_cast<size_t>(indices[triangle * 3])];
  const btVector3& b = vertices[static_cast<size_t>(indices[triangle * 3 + 1])];
  const btVector3& c = vertices[static_cast<size_t>(indices[triangle * 3 + 2])];
  FlatBox box{std::min({a.x(), b.x(), c.x()}), std::max({a.x(), b.x(), c.x()}), std::min({a.z(), b.z(), c.z()}),
              std::max({a.z(), b.z(), c.z()})};
  const float padding = kRelativePadding * std::max(box.maxX - box.minX, box.maxZ - box.minZ) + kAbsolutePadding;
  box.minX -= padding;
  box.maxX += padding;
  box.minZ -= padding;
  box.maxZ += padding;
  return box;
}

// Narrows [t0, t1] to where origin + t × delta lies in [lo, hi]; false when nothing is left.
bool Clip(float origin, float delta, float lo, float hi, float& t0, float& t1) {
  if (delta == 0.0f) return origin >= lo && origin <= hi;
  float a = (lo - origin) / delta, b = (hi - origin) / delta;
  if (a > b) std::swap(a, b);
  t0 = std::max(t0, a);
  t1 = std::min(t1, b);
  return t0 <= t1;
}

}  // namespace

TriangleRayGrid::TriangleRayGrid(const std::vector<btVector3>& vertices, const std::vector<int>& indices)
    : vertices_(vertices), indices_(indices) {
  Build();
}

void TriangleRayGrid::Build() {
  const size_t count = indices_.size() / 3;
  if (count == 0) return;
  boxes_.resize(count);
  std::vector<FlatBox>& boxes = boxes_;
  FlatBox bounds{kInfinity, -kInfinity, kInfinity, -kInfinity};
  double extentSum = 0.0;
  for (size_t t = 0; t < count; ++t) {
    const FlatBox& box = boxes[t] = TriangleBox(vertices_, indices_, t);
    bounds = {std::min(bounds.minX, box.minX), std::max(bounds.maxX, box.maxX), std::min(bounds.minZ, box.minZ),
              std::max(bounds.maxZ, box.maxZ)};
    extentSum += std::max(box.maxX - box.minX, box.maxZ - box.minZ);
  }
  // Cells a quarter of a typical triangle wide leave a ray few triangles to test; they grow while
  // the lists or the block table would take too much room.
  const double width = bounds.maxX - bounds.minX, depth = bounds.maxZ - bounds.minZ;
  const auto references = [&](double cell) {
    double sum = 0.0;
    for (const FlatBox& box : boxes) sum += (std::floor((box.maxX - box.minX) / cell) + 2.0) * (std::floor((box.maxZ - box.minZ) / cell) + 2.0);
    return sum;
  };
  const auto blocks = [&](double cell) {
    const double side = cell * kBlockSide;
    return (std::floor(width / side) + 1.0) * (std::floor(depth / side) + 1.0);
  };
  const double triangles = static_cast<double>(count);
  double cell = std::max(extentSum / triangles * kCellShareOfTriangle, kMinCellSize);
  while (references(cell) > kMaxReferencesPerTriangle * triangles || blocks(cell) > kMaxBlocksPerTriangle * triangles + kMinBlocks)
    cell *= 1.25;

  minX_ = bounds.minX;
  minZ_ = bounds.minZ;
  cellSize_ = static_cast<float>(cell);
  columns_ = static_cast<int>(width / cell) + 1;
  rows_ = static_cast<int>(depth / cell) + 1;
  blockColumns_ = (columns_ + kBlockSide - 1) / kBlockSide;
  const int blockRows = (rows_ + kBlockSide - 1) / kBlockSide;

  const auto column = [&](float x) { return std::clamp(static_cast<int>((x - minX_) / cellSize_), 0, columns_ - 1); };
  const auto row = [&](float z) { return std::clamp(static_cast<int>((z - minZ_) / cellSize_), 0, rows_ - 1); };
  const auto forEachCell = [&](size_t t, auto&& use) {
    const FlatBox& box = boxes[t];
    for (int r = row(box.minZ); r <= row(box.maxZ); ++r)
      for (int c = column(box.minX); c <= column(box.maxX); ++c) use(c, r);
  };

  blockSlot_.assign(static_cast<size_t>(blockColumns_) * static_cast<size_t>(blockRows), -1);
  int used = 0;
  for (size_t t = 0; t < count; ++t)
    forEachCell(t, [&](int c, int r) {
      int& slot = blockSlot_[static_cast<size_t>((r / kBlockSide) * blockColumns_ + c / kBlockSide)];
      if (slot < 0) slot = kBlockCells * used++;
    });
  cellStart_.assign(static_cast<size_t>(kBlockCells) * static_cast<size_t>(used) + 1, 0);
  for (size_t t = 0; t < count; ++t) forEachCell(t, [&](int c, int r) { ++cellStart_[static_cast<size_t>(CellSlot(c, r)) + 1]; });
  for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
  triangles_.resize(static_cast<size_t>(cellStart_.back()));
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t t = 0; t < count; ++t)
    forEachCell(t, [&](int c, int r) { triangles_[static_cast<size_t>(fill[static_cast<size_t>(CellSlot(c, r))]++)] = static_cast<int>(t); });
}

int TriangleRayGrid::CellSlot(int column, int row) const {
  const int block = blockSlot_[static_cast<size_t>((row / kBlockSide) * blockColumns_ + column / kBlockSide)];
  return block < 0 ? -1 : block + (row % kBlockSide) * kBlockSide + column % kBlockSide;
}

void TriangleRayGrid::TestCell(int column, int row, const FlatBox& segment, btTriangleRaycastCallback& triangles) const {
  const int slot = CellSlot(column, row);
  if (slot < 0) return;
  const int end = cellStart_[static_cast<size_t>(slot) + 1];
  for (int k = cellStart_[static_cast<size_t>(slot)]; k < end; ++k) {
    const int t = triangles_[static_cast<size_t>(k)];
    // Every hit Bullet accepts lies in the triangle's grown box and on the segment.
    const FlatBox& box = boxes_[static_cast<size_t>(t)];
    if (box.maxX < segment.minX || box.minX > segment.maxX || box.maxZ < segment.minZ || box.minZ > segment.maxZ) continue;
    const size_t first = static_cast<size_t>(t) * 3;
    btVector3 corners[3] = {vertices_[static_cast<size_t>(indices_[first])], vertices_[static_cast<size_t>(indices_[first + 1])],
                            vertices_[static_cast<size_t>(indices_[first + 2])]};
    triangles.processTriangle(corners, 0, t);
  }
}

void TriangleRayGrid::Cast(const btVector3& from, const btVector3& to, btTriangleRaycastCallback& triangles) const {
  if (columns_ == 0) return;
  const float dx = to.x() - from.x(), dz = to.z() - from.z();
  float t0 = 0.0f, t1 = 1.0f;
  if (!Clip(from.x(), dx, minX_, minX_ + static_cast<float>(columns_) * cellSize_, t0, t1) ||
      !Clip(from.z(), dz, minZ_, minZ_ + static_cast<float>(rows_) * cellSize_, t0, t1))
    return;

  // Cell by cell along the ray's track on the grid (Amanatides and Woo).
  int c = std::clamp(static_cast<int>((from.x() + dx * t0 - minX_) / cellSize_), 0, columns_ - 1);
  int r = std::clamp(static_cast<int>((from.z() + dz * t0 - minZ_) / cellSize_), 0, rows_ - 1);
  const int stepC = dx > 0.0f ? 1 : -1, stepR = dz > 0.0f ? 1 : -1;
  const float deltaC = dx != 0.0f ? cellSize_ / std::fabs(dx) : kInfinity;
  const float deltaR = dz != 0.0f ? cellSize_ / std::fabs(dz) : kInfinity;
  const auto firstCrossing = [&](float origin, float delta, float lo, int index) {
    if (delta == 0.0f) return kInfinity;
    const float edge = lo + static_cast<float>(delta > 0.0f ? index + 1 : index) * cellSize_;
    return (edge - origin) / delta;
  };
  float nextC = firstCrossing(from.x(), dx, minX_, c);
  float nextR = firstCrossing(from.z(), dz, minZ_, r);
  const FlatBox segment{std::min(from.x(), to.x()), std::max(from.x(), to.x()), std::min(from.z(), to.z()),
                        std::max(from.z(), to.z())};
  for (;;) {
    TestCell(c, r, segment, triangles);
    const float next = std::min(nextC, nextR);
    if (next > t1 || triangles.m_hitFraction <= next) return;  // a later cell holds only farther hits
    if (nextC < nextR) {
      c += stepC;
      nextC += deltaC;
      if (c < 0 || c >= columns_) return;
    } else {
      r += stepR;
      nextR += deltaR;
      if (r < 0 || r >= rows_) return;
    }
  }
}

}  // namespace engine
