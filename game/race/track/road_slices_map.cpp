#include "game/race/track/road_slices_map.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/math/scalar.h"
#include "game/race/track/race_track_distances_calculator.h"

namespace game {

using engine::Vector3;

bool RoadSlicesMap::OptimizeProjectionCalculation = false;

namespace {

const RoadSliceNative kNoSlice{};

}  // namespace

RoadSliceNative RoadSliceSpan::Slice() const {
  return upper_ != nullptr ? RoadSliceNative::Lerp(*lower_, *lowerMeasures_, *upper_, *upperMeasures_, t_) : *lower_;
}

float RoadSliceSpan::DistanceFromStart() const {
  if (upper_ == nullptr) return lower_->distanceFromStart;
  const float t = engine::Mathf::Clamp01(t_);
  return lower_->distanceFromStart + (upper_->distanceFromStart - lower_->distanceFromStart) * t;
}

float RoadSliceSpan::Width() const {
  if (upper_ == nullptr) return lower_->width;
  const float t = engine::Mathf::Clamp01(t_);
  return lower_->width + (upper_->width - lower_->width) * t;
}

engine::Vector3 RoadSliceSpan::Normal() const {
  return upper_ != nullptr ? SlerpDirection(lower_->centerPoint.normal, lowerMeasures_->normal,
                                            upper_->centerPoint.normal, upperMeasures_->normal, t_)
                           : lower_->Normal();
}

RoadSlicePoint RoadSliceSpan::PointByLateralOffset(float lateralOffset) const {
  return upper_ != nullptr ? RoadSliceNative::LerpPointByLateralOffset(*lower_, *lowerMeasures_, *upper_,
                                                                      *upperMeasures_, t_, lateralOffset)
                           : lower_->GetRoadSlicePointByLateralOffset(lateralOffset);
}

RoadSliceSpan RoadSliceByDistanceEvaluationJob::Span() const {
  if (roadSlices.empty()) return {kNoSlice, nullptr, nullptr, nullptr, 0.0f};
  float d = distanceFromStartOfTargetRoadSlice;
  if (isTrackLooped == 1) {
    if (d > trackLength) {
      d -= trackLength;
    } else if (d < 0.0f) {
      d += trackLength;
    }
  }
  int start = 1;
  for (const IndexEntry& entry : roadSliceIndexesByDistanceData) {
    if (d < entry.distanceFromStart) break;
    start = entry.roadSliceIndex;
  }
  // The first slice from `start` on that reaches d. Distances rise strictly, so a binary search
  // finds the slice the walk from `start` finds; NaN reaches none and takes the last slice.
  const auto from = roadSlices.begin() + engine::Mathf::Min(start, static_cast<int>(roadSlices.size()));
  const auto upper = std::partition_point(
      from, roadSlices.end(), [d](const RoadSliceNative& slice) { return !(d <= slice.distanceFromStart); });
  if (upper == roadSlices.end()) return {roadSlices.back(), nullptr, nullptr, nullptr, 0.0f};
  const size_t index = static_cast<size_t>(upper - roadSlices.begin());
  const RoadSliceNative& lower = roadSlices[index - 1];
  return {lower, &roadSliceMeasures[index - 1], &*upper, &roadSliceMeasures[index],
          SpanFraction(lower.distanceFromStart, upper->distanceFromStart, d)};
}

std::string RoadSlicesMap::FindBakedSlicesFault(const std::vector<RoadSlice>& roadSlices) {
  if (roadSlices.empty()) return "the track has no road slices";
  for (size_t i = 0; i < roadSlices.size(); ++i) {
    if (roadSlices[i].points.size() < static_cast<size_t>(kRoadSlicePointCount))
      return engine::Format("road slice {0} has {1} points, {2} are needed", i, roadSlices[i].points.size(),
                            kRoadSlicePointCount);
  }
  return {};
}

RoadSlicesMap::RoadSlicesMap(std::vector<RoadSlice>& roadSlices, Modifiers raceTrackAreaModifiers, bool isLooped,
                             bool isInEditMode)
    : raceTrackAreaModifiers_(std::move(raceTrackAreaModifiers)), m_IsLooped(isLooped), m_IsInEditMode(isInEditMode) {
  if (!roadSlices.empty()) {
    m_TrackLength = roadSlices.back().distanceFromStart;
    m_HalfOfTheTrackLength = m_TrackLength * 0.5f;
    roadSlicesNative_.reserve(roadSlices.size());
    roadSliceMeasures_.reserve(roadSlices.size());
    for (RoadSlice& slice : roadSlices) {
      slice.CalculateRotationAndTRSMatrices();
      roadSlicesNative_.push_back(slice.ToNative());
      roadSliceMeasures_.push_back(RoadSliceMeasures::Of(roadSlicesNative_.back()));
    }
    for (const RoadSliceNative& slice : roadSlicesNative_) {
      const Vector3 c = slice.centerPoint.position;
      largestSliceCoordinate_ = engine::Mathf::Max(
          largestSliceCoordinate_,
          engine::Mathf::Max(engine::Mathf::Max(std::fabs(c.x), std::fabs(c.y)), std::fabs(c.z)));
    }
    CalculateRoadSlicesGroups();
    CalculateAcceptanceBalls();
    CalculateBallGrid();
    CalculateOverlaps();
  }
  CalculateRoadSlicesIndexesByDistanceCache();
  RaceTrackDistancesCalculator::Resolve(*this);
}

void RoadSlicesMap::CalculateRoadSlicesGroups() {
  const int count = static_cast<int>(roadSlicesNative_.size());
  const int groups = (count + RoadSlicesPerGroup - 1) / RoadSlicesPerGroup;
  roadSlicesGroups_.reserve(static_cast<size_t>(groups));
  int start = 0;
  for (int g = 0; g < groups; ++g) {
    RoadSlicesGroup group;
    group.firstRoadSliceIndex = start;
    group.lastRoadSliceIndex = engine::Mathf::Min(start + RoadSlicesPerGroup, count - 1);
    group.bounds = engine::Bounds::FromCenterSize(roadSlicesNative_[static_cast<size_t>(start)].centerPoint.position,
                                                  Vector3::one);
    for (int i = group.firstRoadSliceIndex; i <= group.lastRoadSliceIndex; ++i) {
      const RoadSliceNative& slice = roadSlicesNative_[static_cast<size_t>(i)];
      const Vector3 normal = slice.centerPoint.normal;
      group.bounds.Encapsulate(slice.first.position - slice.right * RoadSlicesGroupMargin + normal * RoadSlicesGroupMargin);
      group.bounds.Encapsulate(slice.seventh.position + slice.right * RoadSlicesGroupMargin -
                               normal * (slice.m_Height + RoadSlicesGroupMargin));
    }
    roadSlicesGroups_.push_back(group);
    start = group.lastRoadSliceIndex;
  }
}

void RoadSlicesMap::CalculateRoadSlicesIndexesByDistanceCache() {
  roadSliceIndexesByDistanceData_.clear();
  if (m_TrackLength == 0.0f || roadSlicesNative_.empty()) {
    engine::Log::Error("Track length can't be 0!");
    roadSliceIndexesByDistanceData_.push_back({0.0f, 1});
    return;
  }
  const int entries = engine::Mathf::CeilToInt(m_TrackLength / RoadSliceIndexesCacheIntervalLength);
  roadSliceIndexesByDistanceData_.push_back({0.0f, 1});
  const int count = static_cast<int>(roadSlicesNative_.size());
  int searchFrom = 1;
  for (int k = 1; k < entries; ++k) {
    const float target = RoadSliceIndexesCacheIntervalLength * static_cast<float>(k);
    int found = -1;
    for (int j = searchFrom; j < count; ++j) {
      if (roadSlicesNative_[static_cast<size_t>(j)].distanceFromStart >= target) {
        found = j;
        break;
      }
    }
    if (found < 0) break;
    roadSliceIndexesByDistanceData_.push_back({roadSlicesNative_[static_cast<size_t>(found)].distanceFromStart, found});
    searchFrom = found + 1;
  }
}

RoadSliceNative RoadSlicesMap::EvaluateByDistance(float distanceFromStart, bool /*skipCliffs*/) const {
  return EvaluateByDistanceInEditMode(distanceFromStart);
}

RoadSliceNative RoadSlicesMap::EvaluateByDistanceInEditMode(float distanceFromStart) const {
  return SpanByDistance(distanceFromStart).Slice();
}

RoadSliceSpan RoadSlicesMap::SpanByDistance(float distanceFromStart) const {
  RoadSliceByDistanceEvaluationJob job;
  job.roadSlices = roadSlicesNative_;
  job.roadSliceMeasures = roadSliceMeasures_;
  job.roadSliceIndexesByDistanceData = roadSliceIndexesByDistanceData_;
  job.isTrackLooped = m_IsLooped ? 1 : 0;
  job.trackLength = m_TrackLength;
  job.distanceFromStartOfTargetRoadSlice = distanceFromStart;
  return job.Span();
}

RoadSliceNative RoadSlicesMap::Evaluate(float percent, bool skipCliffs) const {
  if (roadSlicesNative_.empty()) return RoadSliceNative{};
  const float p = engine::Mathf::Clamp01(percent);
  if (p == 0.0f) return roadSlicesNative_.front();
  if (p == 1.0f) return roadSlicesNative_.back();
  return EvaluateByDistance(p * m_TrackLength, skipCliffs);
}

RoadSlicePoint RoadSlicesMap::EvaluateRoadSlicePoint(float distanceFromStart, float lateralOffset,
                                                     bool /*skipCliffs*/) const {
  return SpanByDistance(distanceFromStart).PointByLateralOffset(lateralOffset);
}

bool RoadSlicesMap::IsAccepted(int index, Vector3 local) const {
  const int count = static_cast<int>(roadSlicesNative_.size());
  if (index >= count - 1) return false;
  const RoadSliceNative& slice = roadSlicesNative_[static_cast<size_t>(index)];
  const float span = roadSlicesNative_[static_cast<size_t>(index + 1)].distanceFromStart - slice.distanceFromStart;
  return local.z > 0.0f && local.z <= span &&
         engine::Mathf::Abs(local.x) <= MinHorizontalOffsetAllowedToStopProjectionSearch + slice.width * 0.5f &&
         engine::Mathf::Abs(local.y) <= MinVerticalOffsetAllowedToStopProjectionSearch;
}

RoadSliceNative RoadSlicesMap::FinishProjection(int chosen, Vector3 position, bool wrapAtEnds) const {
  const int last = static_cast<int>(roadSlicesNative_.size()) - 1;
  const RoadSliceNative& slice = roadSlicesNative_[static_cast<size_t>(chosen)];
  const Vector3 local = slice.m_TRSMatrixInverse.MultiplyPoint(position);
  if (local.z > 0.0f) {
    if (chosen == last && !wrapAtEnds) return slice;
    return EvaluateByDistance(slice.distanceFromStart + local.z);
  }
  if (chosen == 0 && !wrapAtEnds) return slice;
  const RoadSliceNative& previous = roadSlicesNative_[static_cast<size_t>(chosen > 0 ? chosen - 1 : last)];
  const Vector3 previousLocal = previous.m_TRSMatrixInverse.MultiplyPoint(position);
  return EvaluateByDistance(previous.distanceFromStart + previousLocal.z);
}

void RoadSlicesMap::CalculateAcceptanceBalls() {
  const size_t count = roadSlicesNative_.size();
  acceptanceBalls_.clear();
  acceptanceBalls_.reserve(count > 0 ? count - 1 : 0);
  for (size_t i = 0; i + 1 < count; ++i) {
    const RoadSliceNative& slice = roadSlicesNative_[i];
    const float halfSpan = (roadSlicesNative_[i + 1].distanceFromStart - slice.distanceFromStart) * 0.5f;
    const float halfWidth = MinHorizontalOffsetAllowedToStopProjectionSearch + slice.width * 0.5f;
    const float halfHeight = MinVerticalOffsetAllowedToStopProjectionSearch;
    // The slice frame is a rotation and a translation, so the box's half diagonal bounds it; the
    // small extra keeps rounding from ever shutting out a point the transform would accept.
    const float radius = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight + halfSpan * halfSpan);
    const float padded = radius * 1.001f + 0.01f;
    acceptanceBalls_.push_back({slice.m_TRSMatrix.MultiplyPoint3x4({0.0f, 0.0f, halfSpan}), padded * padded});
  }
}

void RoadSlicesMap::CalculateBallGrid() {
  ballGrid_ = {};
  if (acceptanceBalls_.empty()) return;
  // A ball's reach on the ground, padded so rounding never leaves out a cell the ball touches.
  const auto reach = [](const AcceptanceBall& ball) { return std::sqrt(ball.radiusSqr) * 1.001f + 0.01f; };
  float minX = engine::Mathf::Infinity, minZ = engine::Mathf::Infinity;
  float maxX = -engine::Mathf::Infinity, maxZ = -engine::Mathf::Infinity;
  for (const AcceptanceBall& ball : acceptanceBalls_) {
    const float r = reach(ball);
    minX = engine::Mathf::Min(minX, ball.center.x - r);
    minZ = engine::Mathf::Min(minZ, ball.center.z - r);
    maxX = engine::Mathf::Max(maxX, ball.center.x + r);
    maxZ = engine::Mathf::Max(maxZ, ball.center.z + r);
  }
  // 20 m cells, coarser when the track spreads so far that the grid would pass 65 536 cells.
  const float area = (maxX - minX) * (maxZ - minZ);
  const float cell = engine::Mathf::Max(BallGridCellSize, std::sqrt(area / 65536.0f));
  BallGrid& grid = ballGrid_;
  grid.originX = minX;
  grid.originZ = minZ;
  grid.cellSize = cell;
  grid.columns = static_cast<int>((maxX - minX) / cell) + 1;
  grid.rows = static_cast<int>((maxZ - minZ) / cell) + 1;
  const auto column = [&](float x) {
    return engine::Mathf::Clamp(static_cast<int>((x - grid.originX) / cell), 0, grid.columns - 1);
  };
  const auto row = [&](float z) {
    return engine::Mathf::Clamp(static_cast<int>((z - grid.originZ) / cell), 0, grid.rows - 1);
  };
  const auto forEachCell = [&](const AcceptanceBall& ball, auto visit) {
    const float r = reach(ball);
    for (int zi = row(ball.center.z - r); zi <= row(ball.center.z + r); ++zi)
      for (int xi = column(ball.center.x - r); xi <= column(ball.center.x + r); ++xi)
        visit(zi * grid.columns + xi);
  };
  std::vector<int> counts(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows), 0);
  for (const AcceptanceBall& ball : acceptanceBalls_)
    forEachCell(ball, [&](int c) { ++counts[static_cast<size_t>(c)]; });
  grid.cellStarts.assign(counts.size() + 1, 0);
  for (size_t c = 0; c < counts.size(); ++c) grid.cellStarts[c + 1] = grid.cellStarts[c] + counts[c];
  grid.slices.resize(static_cast<size_t>(grid.cellStarts.back()));
  std::vector<int> next(grid.cellStarts.begin(), grid.cellStarts.end() - 1);
  for (size_t i = 0; i < acceptanceBalls_.size(); ++i) {
    forEachCell(acceptanceBalls_[i], [&](int c) {
      grid.slices[static_cast<size_t>(next[static_cast<size_t>(c)]++)] = static_cast<int>(i);
    });
  }
}

std::span<const int> RoadSlicesMap::SlicesWhoseBallsMayHold(Vector3 position) const {
  const BallGrid& grid = ballGrid_;
  if (grid.columns == 0) return {};
  const float x = (position.x - grid.originX) / grid.cellSize;
  const float z = (position.z - grid.originZ) / grid.cellSize;
  // Outside the grid no ball reaches (the comparisons are false for NaN too).
  if (!(x >= 0.0f && z >= 0.0f && x < static_cast<float>(grid.columns) && z < static_cast<float>(grid.rows))) return {};
  const size_t cell = static_cast<size_t>(static_cast<int>(z) * grid.columns + static_cast<int>(x));
  const std::span<const int> all(grid.slices);
  return all.subspan(static_cast<size_t>(grid.cellStarts[cell]),
                     static_cast<size_t>(grid.cellStarts[cell + 1] - grid.cellStarts[cell]));
}

namespace {

// The box in which a slice accepts a point, in world space.
struct AcceptanceBox {
  Vector3 center;
  Vector3 axes[3];
  float halfExtents[3];
};

// Separating axis test of two boxes: false only when some axis keeps them apart.
bool BoxesMeet(const AcceptanceBox& a, const AcceptanceBox& b) {
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
      absR[i][j] = std::fabs(r[i][j]) + 1e-5f;  // near-parallel edges make no false axis
    }
  }
  const Vector3 gap = b.center - a.center;
  const float t[3] = {Vector3::Dot(gap, a.axes[0]), Vector3::Dot(gap, a.axes[1]), Vector3::Dot(gap, a.axes[2])};
  const float* ea = a.halfExtents;
  const float* eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(along) > eb[j] + ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float reachA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float reachB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reachA + reachB) return false;
    }
  }
  return true;
}

}  // namespace

void RoadSlicesMap::CalculateOverlaps() {
  // The acceptance boxes, a little larger, so rounding in the slice transforms never hides a pair
  // that accepts one point.
  constexpr float kPadding = 0.1f;
  const size_t count = acceptanceBalls_.size();
  std::vector<AcceptanceBox> boxes(count);
  for (size_t i = 0; i < count; ++i) {
    const RoadSliceNative& slice = roadSlicesNative_[i];
    const float span = roadSlicesNative_[i + 1].distanceFromStart - slice.distanceFromStart;
    AcceptanceBox& box = boxes[i];
    box.center = slice.m_TRSMatrix.MultiplyPoint3x4({0.0f, 0.0f, span * 0.5f});
    box.axes[0] = slice.m_TRSMatrix.MultiplyVector(Vector3::right);
    box.axes[1] = slice.m_TRSMatrix.MultiplyVector(Vector3::up);
    box.axes[2] = slice.m_TRSMatrix.MultiplyVector(Vector3::forward);
    box.halfExtents[0] = MinHorizontalOffsetAllowedToStopProjectionSearch + slice.width * 0.5f + kPadding;
    box.halfExtents[1] = MinVerticalOffsetAllowedToStopProjectionSearch + kPadding;
    box.halfExtents[2] = span * 0.5f + kPadding;
  }
  // Slices that accept one point both have their balls round it, and balls that meet share a grid
  // cell (both reach the cells round a common point): the pairs of each cell's list hold them all.
  std::vector<std::pair<int, int>> pairs;  // later slice, earlier slice
  const BallGrid& grid = ballGrid_;
  for (size_t c = 0; c + 1 < grid.cellStarts.size(); ++c) {
    for (int a = grid.cellStarts[c]; a < grid.cellStarts[c + 1]; ++a) {
      for (int b = a + 1; b < grid.cellStarts[c + 1]; ++b) {
        const int earlier = grid.slices[static_cast<size_t>(a)];
        const int later = grid.slices[static_cast<size_t>(b)];
        if (BoxesMeet(boxes[static_cast<size_t>(earlier)], boxes[static_cast<size_t>(later)]))
          pairs.emplace_back(later, earlier);
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  overlapStarts_.assign(count + 1, 0);
  overlaps_.clear();
  overlaps_.reserve(pairs.size());
  for (const auto& [later, earlier] : pairs) {
    ++overlapStarts_[static_cast<size_t>(later) + 1];
    overlaps_.push_back(earlier);
  }
  for (size_t i = 1; i < overlapStarts_.size(); ++i) overlapStarts_[i] += overlapStarts_[i - 1];
}

bool RoadSlicesMap::CanStart(int index, Vector3 position, bool byGroups) const {
  const AcceptanceBall& ball = acceptanceBalls_[static_cast<size_t>(index)];
  if ((position - ball.center).SqrMagnitude() > ball.radiusSqr) return false;
  return IsAccepted(index, roadSlicesNative_[static_cast<size_t>(index)].m_TRSMatrixInverse.MultiplyPoint(position)) &&
         (!byGroups || IsInGroupHolding(index, position));
}

RoadSlicesMap::ProjectionStart RoadSlicesMap::FindStartByFullScan(Vector3 position) const {
  // The first accepting slice, looked for among the slices whose balls hold the point (the grid
  // cell's list, in slice order); only when none accepts does the scan below run for the nearest.
  for (const int i : SlicesWhoseBallsMayHold(position)) {
    if (CanStart(i, position, false)) return {i, false};
  }
  const int count = static_cast<int>(roadSlicesNative_.size());
  return {NearestSliceFrame(position, [count](auto visit) {
            for (int i = 0; i < count; ++i) visit(i);
          }),
          false};
}

template <class ForEachSlice>
int RoadSlicesMap::NearestSliceFrame(Vector3 position, ForEachSlice forEachSlice) const {
  // The slice frame transform keeps distances up to rounding, which grows with the coordinates:
  // the nearest frame in world distance bounds the search, and only the slices within twice that
  // rounding of it take the transform, in order, so the first nearest is the one a transform of
  // every slice finds. A NaN point lets none in and takes slice 0, as that scan does.
  const auto centerSqr = [&](int i) {
    return (position - roadSlicesNative_[static_cast<size_t>(i)].centerPoint.position).SqrMagnitude();
  };
  float nearestWorldSqr = engine::Mathf::Infinity;
  forEachSlice([&](int i) { nearestWorldSqr = engine::Mathf::Min(nearestWorldSqr, centerSqr(i)); });
  const float largest = engine::Mathf::Max(
      engine::Mathf::Max(std::fabs(position.x), std::fabs(position.y)), std::fabs(position.z));
  const float rounding = 1e-5f * (largest + largestSliceCoordinate_) + 1e-3f;
  const float reach = std::sqrt(nearestWorldSqr) + 2.0f * rounding;
  const float reachSqr = reach * reach;
  int nearest = 0;
  float nearestSqr = engine::Mathf::Infinity;
  forEachSlice([&](int i) {
    if (!(centerSqr(i) <= reachSqr)) return;
    const Vector3 local = roadSlicesNative_[static_cast<size_t>(i)].m_TRSMatrixInverse.MultiplyPoint(position);
    if (const float sqr = local.SqrMagnitude(); sqr < nearestSqr) {
      nearestSqr = sqr;
      nearest = i;
    }
  });
  return nearest;
}

bool RoadSlicesMap::FindStartUsingRoadSlicesGroups(Vector3 position, ProjectionStart& start) const {
  bool anyGroup = false;
  for (const RoadSlicesGroup& group : roadSlicesGroups_) anyGroup = anyGroup || group.bounds.Contains(position);
  if (!anyGroup) return false;
  // The groups are walked in order and each from its first slice, so the slice chosen is the first
  // accepting one, in slice order, of a group whose box holds the point. Only slices whose balls
  // hold the point can accept: the grid cell's list (in slice order) has them all.
  for (const int i : SlicesWhoseBallsMayHold(position)) {
    if (CanStart(i, position, true)) {
      start = {i, m_IsLooped};
      return true;
    }
  }
  // None accepts: the nearest slice frame of the groups that hold the point.
  const int nearest = NearestSliceFrame(position, [&](auto visit) {
    for (const RoadSlicesGroup& group : roadSlicesGroups_) {
      if (!group.bounds.Contains(position)) continue;
      for (int i = group.firstRoadSliceIndex; i <= group.lastRoadSliceIndex; ++i) visit(i);
    }
  });
  start = {nearest, m_IsLooped};
  return true;
}

RoadSlicesMap::ProjectionStart RoadSlicesMap::FindStart(Vector3 position) const {
  ProjectionStart start;
  if (OptimizeProjectionCalculation && FindStartUsingRoadSlicesGroups(position, start)) return start;
  return FindStartByFullScan(position);
}

bool RoadSlicesMap::FindStartNear(Vector3 position, int hint, ProjectionStart& start) const {
  const int accepting = static_cast<int>(acceptanceBalls_.size());  // every slice but the last
  if (hint < 0 || hint >= accepting) return false;
  const bool byGroups = OptimizeProjectionCalculation;
  // The hint, then its neighbours, ahead first: a car moves on by a slice or so between projections.
  for (const int step : {0, 1, -1, 2}) {
    int k = hint + step;
    if (m_IsLooped) {
      k = (k + accepting) % accepting;
    } else if (k < 0 || k >= accepting) {
      continue;
    }
    if (!CanStart(k, position, byGroups)) continue;
    // Every slice that accepts the point has its acceptance box round it, so that box meets k's:
    // the first accepting slice, as the searches find it, is the first of k's overlaps that
    // accepts, or k. A group that holds k holds the point, so the group search would not give up.
    int first = k;
    for (int o = overlapStarts_[static_cast<size_t>(k)]; o < overlapStarts_[static_cast<size_t>(k) + 1]; ++o) {
      if (const int earlier = overlaps_[static_cast<size_t>(o)]; CanStart(earlier, position, byGroups)) {
        first = earlier;
        break;
      }
    }
    start = {first, byGroups && m_IsLooped};
    return true;
  }
  return false;
}

RoadSliceNative RoadSlicesMap::ProjectByFullScan(Vector3 position) const {
  if (roadSlicesNative_.empty()) return RoadSliceNative{};
  const ProjectionStart start = FindStartByFullScan(position);
  return FinishProjection(start.index, position, start.wrapAtEnds);
}

bool RoadSlicesMap::TryProjectUsingRoadSlicesGroups(Vector3 position, RoadSliceNative& slice) const {
  ProjectionStart start;
  if (!FindStartUsingRoadSlicesGroups(position, start)) return false;
  slice = FinishProjection(start.index, position, start.wrapAtEnds);
  return true;
}

bool RoadSlicesMap::IsInGroupHolding(int index, Vector3 position) const {
  // Group g runs from slice 70 g to 70 g + 70: a slice at a seam is the last of one and the first of the next.
  const size_t group = static_cast<size_t>(index / RoadSlicesPerGroup);
  if (group < roadSlicesGroups_.size() && roadSlicesGroups_[group].bounds.Contains(position)) return true;
  return index % RoadSlicesPerGroup == 0 && group > 0 && roadSlicesGroups_[group - 1].bounds.Contains(position);
}

RoadSliceNative RoadSlicesMap::Project(Vector3 position) const {
  if (roadSlicesNative_.empty()) return RoadSliceNative{};
  const ProjectionStart start = FindStart(position);
  return FinishProjection(start.index, position, start.wrapAtEnds);
}

RoadSliceNative RoadSlicesMap::Project(Vector3 position, RoadSliceCursor& cursor) const {
  if (roadSlicesNative_.empty()) return RoadSliceNative{};
  ProjectionStart start;
  if (!FindStartNear(position, cursor.sliceIndex, start)) start = FindStart(position);
  cursor.sliceIndex = start.index;
  return FinishProjection(start.index, position, start.wrapAtEnds);
}

float RoadSlicesMap::GetHeightDiffBetweenRoadSlices(const RoadSliceNative& firstSlice,
                                                    const RoadSliceNative& secondSlice) const {
  const RoadSliceNative* first = &firstSlice;
  const RoadSliceNative* second = &secondSlice;
  float gap = second->distanceFromStart - first->distanceFromStart;
  if (gap < 0.0f) {
    if (m_IsLooped && -gap > m_HalfOfTheTrackLength) {
      gap += m_TrackLength;
    } else {
      std::swap(first, second);
      gap = second->distanceFromStart - first->distanceFromStart;
    }
  }
  const int count = static_cast<int>(roadSlicesNative_.size());
  const RoadSliceNative* previous = first;
  float run = 0.0f;
  float total = 0.0f;
  bool walking = false;
  // Twice round the track at most, so a start beyond every slice cannot spin a looped walk forever.
  int index = 1;
  for (int steps = 0; steps < 2 * count; ++steps, ++index) {
    if (index >= count) {
      if (!m_IsLooped) return total;
      index = 0;
    }
    const RoadSliceNative& slice = roadSlicesNative_[static_cast<size_t>(index)];
    if (!walking) {
      if (slice.distanceFromStart <= first->distanceFromStart) continue;
      walking = true;
    }
    float step = slice.distanceFromStart - previous->distanceFromStart;
    if (step < 0.0f) step += m_TrackLength;
    run += step;
    const bool reachedSecond = gap <= run;
    const RoadSliceNative& taken = reachedSecond ? *second : slice;
    total += previous->m_TRSMatrixInverse.MultiplyPoint3x4(taken.centerPoint.position).y;
    if (reachedSecond) return total;
    previous = &slice;
  }
  return total;
}

void RoadSlicesMap::Dispose() {
  if (isDisposed_) return;
  engine::Log::Info(engine::Format("<color=green><size=15>RoadSlicesMap Dispose IsInEditMode: {0}</size></color>",
                                   m_IsInEditMode));
  isDisposed_ = true;
}

}  // namespace game
