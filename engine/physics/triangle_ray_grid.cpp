#include "engine/physics/triangle_ray_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Bullet counts a hit a hair outside a triangle's edges as inside: triangles grow by this share of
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

float Padding(const btVector3& a, const btVector3& b, const btVector3& c) {
  const float width = std::max({a.x(), b.x(), c.x()}) - std::min({a.x(), b.x(), c.x()});
  const float depth = std::max({a.z(), b.z(), c.z()}) - std::min({a.z(), b.z(), c.z()});
  return kRelativePadding * std::max(width, depth) + kAbsolutePadding;
}

FlatBox GrownBox(const btVector3& a, const btVector3& b, const btVector3& c, float padding) {
  return {std::min({a.x(), b.x(), c.x()}) - padding, std::max({a.x(), b.x(), c.x()}) + padding,
          std::min({a.z(), b.z(), c.z()}) - padding, std::max({a.z(), b.z(), c.z()}) + padding};
}

// The x range of the triangle seen along y where its z lies in [minZ, maxZ]; empty (lo > hi) when
// it does not reach the strip.
void StripSpan(const btVector3 (&corners)[3], double minZ, double maxZ, double& lo, double& hi) {
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  const auto take = [&](double x) {
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  };
  const btVector3* u = &corners[2];
  for (const btVector3& v : corners) {
    const double ux = u->x(), uz = u->z(), vx = v.x(), vz = v.z();
    if (vz >= minZ && vz <= maxZ) take(vx);
    if ((uz - minZ) * (vz - minZ) < 0.0) take(ux + (minZ - uz) * (vx - ux) / (vz - uz));
    if ((uz - maxZ) * (vz - maxZ) < 0.0) take(ux + (maxZ - uz) * (vx - ux) / (vz - uz));
    u = &v;
  }
}

// Narrows [t0, t1] to where origin + t × delta lies in [lo, hi]; false when nothing is left.
inline bool Clip(float origin, float delta, float lo, float hi, float& t0, float& t1) {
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
  normals_.resize(count);
  offsets_.resize(count);
  std::vector<FlatBox>& boxes = boxes_;
  FlatBox bounds{kInfinity, -kInfinity, kInfinity, -kInfinity};
  double extentSum = 0.0;
  std::vector<float> paddings(count);
  for (size_t t = 0; t < count; ++t) {
    const btVector3& a = Corner(t, 0);
    normals_[t] = (Corner(t, 1) - a).cross(Corner(t, 2) - a);
    offsets_[t] = a.dot(normals_[t]);
    paddings[t] = Padding(a, Corner(t, 1), Corner(t, 2));
    const FlatBox& box = boxes[t] = GrownBox(a, Corner(t, 1), Corner(t, 2), paddings[t]);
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
  // A cell lists the triangles that meet it, grown as their boxes are: a long thin triangle across
  // the grid's axes leaves out most cells of its box. Row by row, the cells under the triangle's
  // span in that row's strip, in triangle order.
  struct RowSpan {
    int triangle, row, first, last;
  };
  std::vector<RowSpan> spans;
  spans.reserve(count * 4);
  for (size_t t = 0; t < count; ++t) {
    const FlatBox& box = boxes[t];
    const btVector3 corners[3] = {Corner(t, 0), Corner(t, 1), Corner(t, 2)};
    const double padding = paddings[t], size = cellSize_;
    for (int r = row(box.minZ); r <= row(box.maxZ); ++r) {
      const double z = minZ_ + r * size;
      double lo, hi;
      StripSpan(corners, z - padding, z + size + padding, lo, hi);
      if (lo <= hi)
        spans.push_back({static_cast<int>(t), r, column(static_cast<float>(lo - padding)), column(static_cast<float>(hi + padding))});
    }
  }
  const auto forEachCell = [&](auto&& use) {
    for (const RowSpan& span : spans)
      for (int c = span.first; c <= span.last; ++c) use(span.triangle, c, span.row);
  };

  blockSlot_.assign(static_cast<size_t>(blockColumns_) * static_cast<size_t>(blockRows), -1);
  int used = 0;
  forEachCell([&](int, int c, int r) {
    int& slot = blockSlot_[static_cast<size_t>((r / kBlockSide) * blockColumns_ + c / kBlockSide)];
    if (slot < 0) slot = kBlockCells * used++;
  });
  cellStart_.assign(static_cast<size_t>(kBlockCells) * static_cast<size_t>(used) + 1, 0);
  forEachCell([&](int, int c, int r) { ++cellStart_[static_cast<size_t>(CellSlot(c, r)) + 1]; });
  for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
  triangles_.resize(static_cast<size_t>(cellStart_.back()));
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  forEachCell([&](int t, int c, int r) { triangles_[static_cast<size_t>(fill[static_cast<size_t>(CellSlot(c, r))]++)] = t; });
}

int TriangleRayGrid::CellSlot(int column, int row) const {
  const int block = blockSlot_[static_cast<size_t>((row / kBlockSide) * blockColumns_ + column / kBlockSide)];
  return block < 0 ? -1 : block + (row % kBlockSide) * kBlockSide + column % kBlockSide;
}

// The ray's state while it walks the grid: its ends and track box in mesh space, the closest hit.
struct TriangleRayGrid::Segment {
  btVector3 from, to;
  FlatBox box;
  btScalar fraction;
  btVector3 normal;
  bool hit = false;
};

void TriangleRayGrid::TestCell(int column, int row, Segment& segment) const {
  const int slot = CellSlot(column, row);
  if (slot < 0) return;
  const int end = cellStart_[static_cast<size_t>(slot) + 1];
  for (int k = cellStart_[static_cast<size_t>(slot)]; k < end; ++k) {
    const int t = triangles_[static_cast<size_t>(k)];
    // Every hit Bullet accepts lies in the triangle's grown box and on the segment.
    const FlatBox& box = boxes_[static_cast<size_t>(t)];
    const FlatBox& track = segment.box;
    if (box.maxX < track.minX || box.minX > track.maxX || box.maxZ < track.minZ || box.minZ > track.maxZ) continue;
    segment.hit |= TestTriangle(t, segment);
  }
}

// Bullet's btTriangleRaycastCallback::processTriangle with back faces filtered: the same operations
// in the same order, so the same hits, fractions and normals bit for bit, without the face's
// normal made again and a virtual call per triangle.
bool TriangleRayGrid::TestTriangle(int triangle, Segment& segment) const {
  const size_t t = static_cast<size_t>(triangle);
  const btVector3& normal = normals_[t];
  const btScalar offset = offsets_[t];
  btScalar distA = normal.dot(segment.from);
  distA -= offset;
  btScalar distB = normal.dot(segment.to);
  distB -= offset;
  if (distA * distB >= 0.0f || distA <= 0.0f) return false;  // not crossed, or from behind
  const btScalar distance = distA / (distA - distB);
  if (!(distance < segment.fraction)) return false;
  // A hit a hair outside an edge counts, by a tolerance that grows with the triangle.
  btScalar tolerance = normal.length2();
  tolerance *= -0.0001f;
  btVector3 point;
  point.setInterpolate3(segment.from, segment.to, distance);
  const btVector3 a = Corner(t, 0) - point, b = Corner(t, 1) - point;
  if (a.cross(b).dot(normal) < tolerance) return false;
  const btVector3 c = Corner(t, 2) - point;
  if (b.cross(c).dot(normal) < tolerance || c.cross(a).dot(normal) < tolerance) return false;
  segment.normal = normal;
  segment.normal.normalize();
  segment.fraction = distance;
  return true;
}

bool TriangleRayGrid::Cast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const {
  if (columns_ == 0) return false;
  const float dx = to.x() - from.x(), dz = to.z() - from.z();
  float t0 = 0.0f, t1 = 1.0f;
  if (!Clip(from.x(), dx, minX_, minX_ + static_cast<float>(columns_) * cellSize_, t0, t1) ||
      !Clip(from.z(), dz, minZ_, minZ_ + static_cast<float>(rows_) * cellSize_, t0, t1))
    return false;

  // Cell by cell along the ray's track on the grid (Amanatides and Woo).
  int c = std::clamp(static_cast<int>((from.x() + dx * t0 - minX_) / cellSize_), 0, columns_ - 1);
  int r = std::clamp(static_cast<int>((from.z() + dz * t0 - minZ_) / cellSize_), 0, rows_ - 1);
  const int stepC = dx > 0.0f ? 1 : -1, stepR = dz > 0.0f ? 1 : -1;
  const auto firstCrossing = [&](float origin, float delta, float lo, int index) {
    if (delta == 0.0f) return kInfinity;
    const float edge = lo + static_cast<float>(delta > 0.0f ? index + 1 : index) * cellSize_;
    return (edge - origin) / delta;
  };
  float nextC = firstCrossing(from.x(), dx, minX_, c);
  float nextR = firstCrossing(from.z(), dz, minZ_, r);
  Segment segment{from, to,
                  {std::min(from.x(), to.x()), std::max(from.x(), to.x()), std::min(from.z(), to.z()), std::max(from.z(), to.z())},
                  fraction, {}};
  for (;;) {
    TestCell(c, r, segment);
    const float next = std::min(nextC, nextR);
    if (next > t1 || segment.fraction <= next) break;  // a later cell holds only farther hits
    // A finite crossing moves along that axis, so its delta is not zero.
    if (nextC < nextR) {
      c += stepC;
      nextC += cellSize_ / std::fabs(dx);
      if (c < 0 || c >= columns_) break;
    } else {
      r += stepR;
      nextR += cellSize_ / std::fabs(dz);
      if (r < 0 || r >= rows_) break;
    }
  }
  if (!segment.hit) return false;
  fraction = segment.fraction;
  normal = segment.normal;
  return true;
}

}  // namespace engine
