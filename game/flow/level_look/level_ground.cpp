#include "game/flow/level_look/level_ground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/math/vector2.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"
#include "engine/render/procedural/static_batching.h"
#include "engine/render/render_settings.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/scenery_ground.h"

namespace game {
namespace {

namespace Mathf = engine::Mathf;
using engine::Vector2;
using engine::Vector3;

constexpr float kCellSize = 10.0f;
// Fine cells this far beyond the road's bounds (the scenery stands within 90 m of the road); beyond
// it the cells widen by kOuterGrowth each, out to the reach.
constexpr float kFineReach = 200.0f;
constexpr float kOuterGrowth = 1.5f;
// Below the surface where a grid point lies under the road.
constexpr float kBelowRoadSurface = 0.3f;
// Within kKeptNearRoad of the road the ground keeps the road's height; from there to kRelaxedFarOut
// it relaxes more and more towards its neighbours, so the seams between sections of road at
// different heights become slopes instead of steps.
constexpr float kKeptNearRoad = 16.0f;
constexpr float kRelaxedFarOut = 60.0f;
constexpr int kRelaxPasses = 12;
// The road is checked against the ground this often along a span and across it.
constexpr int kChecksAlongSpan = 3;
constexpr int kChecksAcross = 13;
// Buckets of the index over the road's spans, and how far round a grid point they are searched;
// points farther from the road take their nearest road point from their neighbours.
constexpr float kBucketSize = 40.0f;
constexpr float kSearchReach = 2.0f * kBucketSize;
// Cells per mesh block along each axis: 150 m of fine cells.
constexpr size_t kBlockCells = static_cast<size_t>(engine::StaticBatching::kDefaultCellSize / kCellSize);
// Linear fog is complete at its end; exponential fog is taken as hiding at 99 %.
constexpr float kFogHidden = 4.6052f;  // -ln(0.01)
// The farthest ground needed when there is no main camera to ask.
constexpr float kDefaultFarPlane = 1000.0f;

Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }

// The road between two neighbouring slices, by its edges and centre.
struct Span {
  Vector3 leftA, leftB, rightA, rightB;
  Vector2 centreA, centreB;
};

// The point of the road nearest to a grid point seen from above.
struct RoadNear {
  float distanceSquared = std::numeric_limits<float>::infinity();
  Vector2 point;        // seen from above
  float height = 0.0f;  // of the road there
  bool under = false;   // the grid point lies under the road

  bool found() const { return std::isfinite(distanceSquared); }

  // Nearer wins; under two roads at once (a bridge over a road), the lower one.
  bool Better(const RoadNear& other) const {
    if (distanceSquared != other.distanceSquared) return distanceSquared < other.distanceSquared;
    return height < other.height;
  }
};

RoadNear NearestOnSpan(const Span& span, Vector2 p) {
  const Vector2 axis = span.centreB - span.centreA;
  const float axisLength = Vector2::Dot(axis, axis);
  const float t = axisLength > 0.0f ? Vector2::Dot(p - span.centreA, axis) / axisLength : 0.0f;
  const float along = Mathf::Clamp01(t);
  const Vector3 left = Vector3::LerpUnclamped(span.leftA, span.leftB, along);
  const Vector3 right = Vector3::LerpUnclamped(span.rightA, span.rightB, along);
  const Vector2 across = Flat(right) - Flat(left);
  const float acrossLength = Vector2::Dot(across, across);
  const float u = acrossLength > 0.0f ? Vector2::Dot(p - Flat(left), across) / acrossLength : 0.0f;
  const Vector3 point = Vector3::LerpUnclamped(left, right, Mathf::Clamp01(u));
  RoadNear near;
  near.under = t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
  near.point = Flat(point);
  near.distanceSquared = near.under ? 0.0f : (p - near.point).SqrMagnitude();
  near.height = point.y;
  return near;
}

// The spans by the buckets of a coarse grid their boxes seen from above touch; the nearest span to
// a point is then found in the rings of buckets round it.
class SpanIndex {
 public:
  explicit SpanIndex(std::vector<Span> spans) : spans_(std::move(spans)) {
    min_ = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    max_ = -min_;
    for (const Span& span : spans_) {
      for (const Vector3& corner : {span.leftA, span.leftB, span.rightA, span.rightB}) {
        min_ = Vector2::Min(min_, Flat(corner));
        max_ = Vector2::Max(max_, Flat(corner));
      }
    }
    columns_ = std::max(1, Mathf::CeilToInt((max_.x - min_.x) / kBucketSize));
    rows_ = std::max(1, Mathf::CeilToInt((max_.y - min_.y) / kBucketSize));
    // Two passes: count per bucket, then fill, so every bucket is a slice of one array.
    std::vector<int> counts(static_cast<size_t>(columns_ * rows_) + 1, 0);
    ForEachBucket([&](size_t, int bucket) { ++counts[static_cast<size_t>(bucket) + 1]; });
    for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
    starts_ = counts;
    entries_.resize(static_cast<size_t>(counts.back()));
    ForEachBucket([&](size_t span, int bucket) {
      entries_[static_cast<size_t>(counts[static_cast<size_t>(bucket)]++)] = static_cast<int>(span);
    });
  }

  Vector2 min() const { return min_; }
  Vector2 max() const { return max_; }
  const std::vector<Span>& spans() const { return spans_; }

  // The nearest road point within `reach`; none beyond it.
  RoadNear Nearest(Vector2 p, float reach) const {
    // The buckets seen from the point's projection onto the index: every point of a bucket r rings
    // out lies at least (r - 1) buckets from there, and the projection only adds distance.
    const Vector2 projected = Vector2::Max(min_, Vector2::Min(max_, p));
    const float outside = (p - projected).SqrMagnitude();
    const int column = Column(projected.x);
    const int row = Row(projected.y);
    const int rings = std::max(columns_, rows_);
    RoadNear best;
    for (int ring = 0; ring <= rings; ++ring) {
      const float gap = static_cast<float>(std::max(0, ring - 1)) * kBucketSize;
      if (best.distanceSquared <= outside + gap * gap || outside + gap * gap > reach * reach) break;
      for (int r = row - ring; r <= row + ring; ++r) {
        if (r < 0 || r >= rows_) continue;
        const bool edgeRow = r == row - ring || r == row + ring;
        for (int c = column - ring; c <= column + ring; c += edgeRow ? 1 : 2 * ring) {
          if (c >= 0 && c < columns_) Visit(r * columns_ + c, p, best);
          if (ring == 0) break;
        }
      }
    }
    return best.distanceSquared <= reach * reach ? best : RoadNear{};
  }

 private:
  int Column(float x) const { return Mathf::Clamp(Mathf::FloorToInt((x - min_.x) / kBucketSize), 0, columns_ - 1); }
  int Row(float z) const { return Mathf::Clamp(Mathf::FloorToInt((z - min_.y) / kBucketSize), 0, rows_ - 1); }

  void Visit(int bucket, Vector2 p, RoadNear& best) const {
    const size_t from = static_cast<size_t>(starts_[static_cast<size_t>(bucket)]);
    const size_t to = static_cast<size_t>(starts_[static_cast<size_t>(bucket) + 1]);
    for (size_t e = from; e < to; ++e) {
      const RoadNear near = NearestOnSpan(spans_[static_cast<size_t>(entries_[e])], p);
      if (near.Better(best)) best = near;
    }
  }

  template <class F>
  void ForEachBucket(F&& f) const {
    for (size_t s = 0; s < spans_.size(); ++s) {
      const Span& span = spans_[s];
      Vector2 low = Flat(span.leftA);
      Vector2 high = low;
      for (const Vector3& corner : {span.leftB, span.rightA, span.rightB}) {
        low = Vector2::Min(low, Flat(corner));
        high = Vector2::Max(high, Flat(corner));
      }
      for (int r = Row(low.y); r <= Row(high.y); ++r)
        for (int c = Column(low.x); c <= Column(high.x); ++c) f(s, r * columns_ + c);
    }
  }

  std::vector<Span> spans_;
  Vector2 min_, max_;
  int columns_ = 1;
  int rows_ = 1;
  std::vector<int> starts_;   // per bucket, then the end
  std::vector<int> entries_;  // span indices
};

std::vector<Span> SpansOf(const std::vector<game::RoadSlice>& slices) {
  std::vector<Span> spans;
  for (size_t i = 0; i + 1 < slices.size(); ++i) {
    const game::RoadSlice& a = slices[i];
    const game::RoadSlice& b = slices[i + 1];
    if (a.points.size() < 2 || b.points.size() < 2) continue;
    spans.push_back({a.points.front().position, b.points.front().position, a.points.back().position,
                     b.points.back().position, Flat(a.CenterPointPosition()), Flat(b.CenterPointPosition())});
  }
  return spans;
}

// Lines from `low` to `high` about kCellSize apart, then widening outwards to `reach` beyond them.
std::vector<float> GridLines(float low, float high, float reach) {
  const float fine = std::min(reach, kFineReach);
  const float from = low - fine;
  const float to = high + fine;
  const int cells = std::max(1, Mathf::CeilToInt((to - from) / kCellSize));
  const float step = (to - from) / static_cast<float>(cells);
  std::vector<float> outer;
  for (float width = step * kOuterGrowth, at = fine + width; at - width < reach; width *= kOuterGrowth, at += width)
    outer.push_back(std::min(at, reach));
  std::vector<float> lines;
  lines.reserve(static_cast<size_t>(cells) + 1 + 2 * outer.size());
  for (auto it = outer.rbegin(); it != outer.rend(); ++it) lines.push_back(low - *it);
  for (int i = 0; i <= cells; ++i) lines.push_back(from + step * static_cast<float>(i));
  for (const float at : outer) lines.push_back(high + at);
  return lines;
}

// The cell of `lines` that holds `v` (clamped), and the fraction across it.
std::pair<size_t, float> Locate(std::span<const float> lines, float v) {
  const auto upper = std::upper_bound(lines.begin() + 1, lines.end() - 1, v);
  const size_t cell = static_cast<size_t>(upper - lines.begin()) - 1;
  const float t = Mathf::InverseLerp(lines[cell], lines[cell + 1], v);
  return {cell, t};
}

// Weights of the triangle of a cell that holds the point (fx, fz): the cell is split along its
// diagonal from (0, 0) to (1, 1). Corners are 00, 10, 01, 11.
std::array<float, 4> CellWeights(float fx, float fz) {
  if (fz >= fx) return {1.0f - fz, 0.0f, fz - fx, fx};
  return {1.0f - fx, fx - fz, 0.0f, fz};
}

// Lowers the corners of the triangle under a road point until the ground there is at `target`,
// each corner above the target by the same share of its height over it, the others left alone.
// Lowering only ever lowers the ground, so points already checked stay below the road.
void LowerUnder(std::vector<float>& heights, std::span<const float> xs, std::span<const float> zs, Vector3 point,
                float target) {
  const auto [i, fx] = Locate(xs, point.x);
  const auto [j, fz] = Locate(zs, point.z);
  const size_t width = xs.size();
  const std::array<size_t, 4> corners = {j * width + i, j * width + i + 1, (j + 1) * width + i, (j + 1) * width + i + 1};
  const std::array<float, 4> weights = CellWeights(fx, fz);
  float above = 0.0f;
  float below = 0.0f;
  for (size_t k = 0; k < 4; ++k) {
    const float over = heights[corners[k]] - target;
    if (over > 0.0f)
      above += weights[k] * over;
    else
      below -= weights[k] * over;
  }
  if (above <= below) return;
  const float keep = below / above;
  for (size_t k = 0; k < 4; ++k) {
    float& h = heights[corners[k]];
    if (weights[k] > 0.0f && h > target) h = target + (h - target) * keep;
  }
}

std::uint32_t Hash(size_t i, size_t j) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

}  // namespace

GroundGrid GroundGrid::Build(const std::vector<game::RoadSlice>& slices, float reach) {
  GroundGrid grid;
  std::vector<Span> spans = SpansOf(slices);
  if (spans.empty()) return grid;
  reach = std::isfinite(reach) ? std::max(reach, kCellSize) : kDefaultFarPlane;
  const SpanIndex index(std::move(spans));
  grid.xs_ = GridLines(index.min().x, index.max().x, reach);
  grid.zs_ = GridLines(index.min().y, index.max().y, reach);
  const size_t width = grid.xs_.size();
  const size_t count = width * grid.zs_.size();

  // The nearest road point: searched among the spans near the road, then handed on from
  // neighbour to neighbour out to the rest of the grid (sweeps there and back, as distance
  // transforms do). Far out the relaxing below blurs what small error that leaves.
  std::vector<RoadNear> nearest(count);
  for (size_t j = 0; j < grid.zs_.size(); ++j)
    for (size_t i = 0; i < width; ++i) nearest[j * width + i] = index.Nearest({grid.xs_[i], grid.zs_[j]}, kSearchReach);
  auto handOn = [&](size_t v, size_t from) {
    const RoadNear& other = nearest[from];
    if (!other.found()) return;
    const float distance = (Vector2{grid.xs_[v % width], grid.zs_[v / width]} - other.point).SqrMagnitude();
    if (distance < nearest[v].distanceSquared) nearest[v] = {distance, other.point, other.height, false};
  };
  const size_t rows = grid.zs_.size();
  for (int sweep = 0; sweep < 2; ++sweep) {
    for (size_t j = 0; j < rows; ++j) {
      for (size_t i = 0; i < width; ++i) {
        const size_t v = j * width + i;
        if (i > 0) handOn(v, v - 1);
        if (j > 0) {
          handOn(v, v - width);
          if (i > 0) handOn(v, v - width - 1);
          if (i + 1 < width) handOn(v, v - width + 1);
        }
      }
    }
    for (size_t j = rows; j-- > 0;) {
      for (size_t i = width; i-- > 0;) {
        const size_t v = j * width + i;
        if (i + 1 < width) handOn(v, v + 1);
        if (j + 1 < rows) {
          handOn(v, v + width);
          if (i + 1 < width) handOn(v, v + width + 1);
          if (i > 0) handOn(v, v + width - 1);
        }
      }
    }
  }

  // The nearest road's height, and how freely each point may follow its neighbours.
  grid.heights_.resize(count);
  std::vector<float> freedom(count);
  for (size_t v = 0; v < count; ++v) {
    const RoadNear& near = nearest[v];
    grid.heights_[v] = near.height - (near.under ? kBelowRoadSurface : kGroundBelowRoadEdge);
    freedom[v] = Mathf::InverseLerp(kKeptNearRoad, kRelaxedFarOut, std::sqrt(near.distanceSquared));
  }

  std::vector<float> relaxed(count);
  for (int pass = 0; pass < kRelaxPasses; ++pass) {
    for (size_t j = 0; j < grid.zs_.size(); ++j) {
      for (size_t i = 0; i < width; ++i) {
        const size_t v = j * width + i;
        const float h = grid.heights_[v];
        const float around = (i > 0 ? grid.heights_[v - 1] : h) + (i + 1 < width ? grid.heights_[v + 1] : h) +
                             (j > 0 ? grid.heights_[v - width] : h) +
                             (j + 1 < grid.zs_.size() ? grid.heights_[v + width] : h);
        relaxed[v] = Mathf::LerpUnclamped(h, around * 0.25f, freedom[v]);
      }
    }
    grid.heights_.swap(relaxed);
  }

  // Then the road is checked point by point against the triangles under it, every span of it.
  for (const Span& span : index.spans()) {
    for (int a = 0; a <= kChecksAlongSpan; ++a) {
      const float t = static_cast<float>(a) / static_cast<float>(kChecksAlongSpan);
      const Vector3 left = Vector3::LerpUnclamped(span.leftA, span.leftB, t);
      const Vector3 right = Vector3::LerpUnclamped(span.rightA, span.rightB, t);
      for (int c = 0; c < kChecksAcross; ++c) {
        const Vector3 point =
            Vector3::LerpUnclamped(left, right, static_cast<float>(c) / static_cast<float>(kChecksAcross - 1));
        LowerUnder(grid.heights_, grid.xs_, grid.zs_, point, point.y - kGroundClearanceUnderRoad);
      }
    }
  }
  return grid;
}

float GroundGrid::HeightAt(float x, float z) const {
  if (empty()) return 0.0f;
  const auto [i, fx] = Locate(xs_, x);
  const auto [j, fz] = Locate(zs_, z);
  const std::array<float, 4> weights = CellWeights(fx, fz);
  return weights[0] * height(i, j) + weights[1] * height(i + 1, j) + weights[2] * height(i, j + 1) +
         weights[3] * height(i + 1, j + 1);
}

float GroundGrid::LowestAround(float x, float z, float radius) const {
  constexpr int kAround = 8;
  float lowest = HeightAt(x, z);
  for (int k = 0; k < kAround; ++k) {
    const float angle = 2.0f * Mathf::PI * static_cast<float>(k) / static_cast<float>(kAround);
    lowest = std::min(lowest, HeightAt(x + radius * Mathf::Cos(angle), z + radius * Mathf::Sin(angle)));
  }
  return lowest;
}

std::vector<std::shared_ptr<engine::Mesh>> GroundMeshes(const GroundGrid& grid, engine::Color color) {
  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  if (grid.empty()) return meshes;
  const std::span<const float> xs = grid.xs();
  const std::span<const float> zs = grid.zs();
  // Central differences, one-sided at the grid's edge.
  auto slopeX = [&](size_t i, size_t j) {
    const size_t lo = i > 0 ? i - 1 : i;
    const size_t hi = i + 1 < xs.size() ? i + 1 : i;
    return (grid.height(hi, j) - grid.height(lo, j)) / (xs[hi] - xs[lo]);
  };
  auto slopeZ = [&](size_t i, size_t j) {
    const size_t lo = j > 0 ? j - 1 : j;
    const size_t hi = j + 1 < zs.size() ? j + 1 : j;
    return (grid.height(i, hi) - grid.height(i, lo)) / (zs[hi] - zs[lo]);
  };
  for (size_t j0 = 0; j0 + 1 < zs.size(); j0 += kBlockCells) {
    for (size_t i0 = 0; i0 + 1 < xs.size(); i0 += kBlockCells) {
      const size_t i1 = std::min(i0 + kBlockCells, xs.size() - 1);
      const size_t j1 = std::min(j0 + kBlockCells, zs.size() - 1);
      engine::MeshBuilder builder;
      for (size_t j = j0; j <= j1; ++j) {
        for (size_t i = i0; i <= i1; ++i) {
          const float h = grid.height(i, j);
          const Vector3 normal = Vector3{-slopeX(i, j), 1.0f, -slopeZ(i, j)}.Normalized();
          // Steep ground darker, and a little grain so that flat ground does not read as a sheet.
          const float grain = static_cast<float>(Hash(i, j) % 1024u) / 1023.0f - 0.5f;
          const float shade = Mathf::Lerp(0.72f, 1.0f, Mathf::InverseLerp(0.6f, 0.97f, normal.y)) * (1.0f + 0.07f * grain);
          builder.AddVertex({xs[i], h, zs[j]}, normal, {xs[i] / kCellSize, zs[j] / kCellSize},
                            engine::Color32::From({color.r * shade, color.g * shade, color.b * shade, 1.0f}));
        }
      }
      const uint32_t row = static_cast<uint32_t>(i1 - i0 + 1);
      for (uint32_t j = 0; j < static_cast<uint32_t>(j1 - j0); ++j) {
        for (uint32_t i = 0; i + 1 < row; ++i) {
          const uint32_t v00 = j * row + i;
          const uint32_t v10 = v00 + 1;
          const uint32_t v01 = v00 + row;
          const uint32_t v11 = v01 + 1;
          builder.AddTriangle(v00, v01, v11);
          builder.AddTriangle(v00, v11, v10);
        }
      }
      meshes.push_back(builder.Finish("Ground"));
    }
  }
  return meshes;
}

float GroundReach(const engine::RenderSettings& settings, float farPlane) {
  if (!settings.fog) return farPlane;
  const float density = std::max(settings.fogDensity, 1e-4f);
  float hidden = settings.fogEndDistance;
  if (settings.fogMode == engine::FogMode::Exponential) hidden = kFogHidden / density;
  if (settings.fogMode == engine::FogMode::ExponentialSquared) hidden = std::sqrt(kFogHidden) / density;
  return std::isfinite(hidden) && hidden > 0.0f ? std::min(hidden, farPlane) : farPlane;
}

float MainCameraFarPlane() {
  const engine::Camera* camera = engine::Camera::main();
  return camera != nullptr ? camera->farClipPlane() : kDefaultFarPlane;
}

engine::Color LevelGroundColor(game::LevelPrefabConfig& level) {
  if (engine::Transform* scenery = level.transform().Find("Scenery"))
    if (const auto* ground = scenery->gameObject().GetComponent<game::SceneryGround>()) return ground->color;
  return game::SceneryGround::kDefaultColor;
}

void DressGround(game::LevelPrefabConfig& level, const GroundGrid& grid) {
  if (grid.empty()) return;
  const engine::Color color = LevelGroundColor(level);
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetName("Ground");
  engine::GameObject* root = engine::GameObject::Create("Ground", &level.transform());
  for (std::shared_ptr<engine::Mesh>& mesh : GroundMeshes(grid, color)) {
    engine::GameObject* block = engine::GameObject::Create("Ground Mesh", &root->transform());
    block->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    block->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  }
}

}  // namespace game
