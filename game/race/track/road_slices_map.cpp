#include "game/race/track/road_slices_map.h"

#include <cmath>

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
  return upper_ != nullptr ? RoadSliceNative::Lerp(*lower_, *upper_, t_) : *lower_;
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
  return upper_ != nullptr ? SlerpDirection(lower_->centerPoint.normal, upper_->centerPoint.normal, t_)
                           : lower_->Normal();
}

RoadSlicePoint RoadSliceSpan::PointByLateralOffset(float lateralOffset) const {
  return upper_ != nullptr ? RoadSliceNative::LerpPointByLateralOffset(*lower_, *upper_, t_, lateralOffset)
                           : lower_->GetRoadSlicePointByLateralOffset(lateralOffset);
}

RoadSliceSpan RoadSliceByDistanceEvaluationJob::Span() const {
  if (roadSlices.empty()) return {kNoSlice, nullptr, 0.0f};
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
  const int count = static_cast<int>(roadSlices.size());
  for (int i = start; i < count; ++i) {
    const RoadSliceNative& upper = roadSlices[static_cast<size_t>(i)];
    if (d <= upper.distanceFromStart) {
      const RoadSliceNative& lower = roadSlices[static_cast<size_t>(i - 1)];
      return {lower, &upper, SpanFraction(lower.distanceFromStart, upper.distanceFromStart, d)};
    }
  }
  return {roadSlices.back(), nullptr, 0.0f};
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
    for (RoadSlice& slice : roadSlices) {
      slice.CalculateRotationAndTRSMatrices();
      roadSlicesNative_.push_back(slice.ToNative());
    }
    CalculateRoadSlicesGroups();
    CalculateAcceptanceBalls();
    CalculateBallGrid();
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

RoadSliceNative RoadSlicesMap::ProjectByFullScan(Vector3 position) const {
  const int count = static_cast<int>(roadSlicesNative_.size());
  if (count == 0) return RoadSliceNative{};
  // The first accepting slice, looked for among the slices whose balls hold the point (the grid
  // cell's list, in slice order); only when none accepts does the scan below run for the nearest.
  for (const int i : SlicesWhoseBallsMayHold(position)) {
    const AcceptanceBall& ball = acceptanceBalls_[static_cast<size_t>(i)];
    if ((position - ball.center).SqrMagnitude() > ball.radiusSqr) continue;
    if (IsAccepted(i, roadSlicesNative_[static_cast<size_t>(i)].m_TRSMatrixInverse.MultiplyPoint(position)))
      return FinishProjection(i, position, false);
  }
  int nearest = 0;
  float nearestSqr = engine::Mathf::Infinity;
  for (int i = 0; i < count; ++i) {
    const Vector3 local = roadSlicesNative_[static_cast<size_t>(i)].m_TRSMatrixInverse.MultiplyPoint(position);
    if (const float sqr = local.SqrMagnitude(); sqr < nearestSqr) {
      nearestSqr = sqr;
      nearest = i;
    }
  }
  return FinishProjection(nearest, position, false);
}

bool RoadSlicesMap::TryProjectUsingRoadSlicesGroups(Vector3 position, RoadSliceNative& slice) const {
  bool anyGroup = false;
  for (const RoadSlicesGroup& group : roadSlicesGroups_) anyGroup = anyGroup || group.bounds.Contains(position);
  if (!anyGroup) return false;
  // The groups are walked in order and each from its first slice, so the slice chosen is the first
  // accepting one, in slice order, of a group whose box holds the point. Only slices whose balls
  // hold the point can accept: the grid cell's list (in slice order) has them all.
  for (const int i : SlicesWhoseBallsMayHold(position)) {
    const AcceptanceBall& ball = acceptanceBalls_[static_cast<size_t>(i)];
    if ((position - ball.center).SqrMagnitude() > ball.radiusSqr || !IsInGroupHolding(i, position)) continue;
    if (IsAccepted(i, roadSlicesNative_[static_cast<size_t>(i)].m_TRSMatrixInverse.MultiplyPoint(position))) {
      slice = FinishProjection(i, position, m_IsLooped);
      return true;
    }
  }
  // None accepts: the nearest slice frame of the groups that hold the point.
  int nearest = 0;
  float nearestSqr = engine::Mathf::Infinity;
  for (const RoadSlicesGroup& group : roadSlicesGroups_) {
    if (!group.bounds.Contains(position)) continue;
    for (int i = group.firstRoadSliceIndex; i <= group.lastRoadSliceIndex; ++i) {
      const Vector3 local = roadSlicesNative_[static_cast<size_t>(i)].m_TRSMatrixInverse.MultiplyPoint(position);
      if (const float sqr = local.SqrMagnitude(); sqr < nearestSqr) {
        nearestSqr = sqr;
        nearest = i;
      }
    }
  }
  slice = FinishProjection(nearest, position, m_IsLooped);
  return true;
}

bool RoadSlicesMap::IsInGroupHolding(int index, Vector3 position) const {
  // Group g runs from slice 70 g to 70 g + 70: a slice at a seam is the last of one and the first of the next.
  const size_t group = static_cast<size_t>(index / RoadSlicesPerGroup);
  if (group < roadSlicesGroups_.size() && roadSlicesGroups_[group].bounds.Contains(position)) return true;
  return index % RoadSlicesPerGroup == 0 && group > 0 && roadSlicesGroups_[group - 1].bounds.Contains(position);
}

RoadSliceNative RoadSlicesMap::Project(Vector3 position) const {
  RoadSliceNative slice;
  if (OptimizeProjectionCalculation && TryProjectUsingRoadSlicesGroups(position, slice)) return slice;
  return ProjectByFullScan(position);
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
