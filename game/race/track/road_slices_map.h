#pragma once
// The run-time track of a level: the cross-section at a track distance, at a normalized position or
// under a world point, a point at a distance and lateral offset, and the rise between two
// cross-sections. Built once from the baked slices; never changes afterwards. Lookups do not
// allocate.
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "game/race/track/road_slice.h"
#include "game/race/track/road_slice_cursor.h"

namespace game {

class RaceTrackAreaModifierBase;

// The slice at a track distance before it is interpolated: the two slices around the distance and
// the fraction between them, or one slice taken as it is. A caller that reads a part of the slice
// evaluates only that part; each gives the value the full evaluation has. Points into the map.
class RoadSliceSpan {
 public:
  // The measures belong to the slices: the map keeps one per slice. With no upper slice they are
  // not read.
  RoadSliceSpan(const RoadSliceNative& lower, const RoadSliceMeasures* lowerMeasures, const RoadSliceNative* upper,
                const RoadSliceMeasures* upperMeasures, float t)
      : lower_(&lower), upper_(upper), lowerMeasures_(lowerMeasures), upperMeasures_(upperMeasures), t_(t) {}

  RoadSliceNative Slice() const;
  float DistanceFromStart() const;
  float Width() const;
  engine::Vector3 Normal() const;
  RoadSlicePoint PointByLateralOffset(float lateralOffset) const;

 private:
  const RoadSliceNative* lower_;
  const RoadSliceNative* upper_;  // null: the lower slice as it is
  const RoadSliceMeasures* lowerMeasures_;
  const RoadSliceMeasures* upperMeasures_;
  float t_;
};

// Steps 2 to 4 of the evaluation by distance over fixed-size arrays. The map runs it at once on the
// calling thread; it is the one evaluation path.
struct RoadSliceByDistanceEvaluationJob {
  struct IndexEntry {
    float distanceFromStart = 0.0f;
    int roadSliceIndex = 0;
  };
  std::span<const RoadSliceNative> roadSlices;
  std::span<const RoadSliceMeasures> roadSliceMeasures;  // one per slice
  std::span<const IndexEntry> roadSliceIndexesByDistanceData;
  int isTrackLooped = 0;
  float trackLength = 0.0f;
  float distanceFromStartOfTargetRoadSlice = 0.0f;

  RoadSliceNative Execute() const { return Span().Slice(); }
  RoadSliceSpan Span() const;
};

class RoadSlicesMap {
 public:
  struct RoadSlicesGroup {
    engine::Bounds bounds;
    int firstRoadSliceIndex = 0;
    int lastRoadSliceIndex = 0;
  };
  using RoadSlicesIndexByDistanceData = RoadSliceByDistanceEvaluationJob::IndexEntry;
  using Modifiers = std::vector<engine::Ref<RaceTrackAreaModifierBase>>;

  static constexpr float RoadSliceIndexesCacheIntervalLength = 400.0f;
  static constexpr float MinHorizontalOffsetAllowedToStopProjectionSearch = 3.0f;
  static constexpr float MinVerticalOffsetAllowedToStopProjectionSearch = 10.0f;
  static constexpr int RoadSlicesPerGroup = 70;
  static constexpr float RoadSlicesGroupMargin = 10.0f;
  static constexpr float BallGridCellSize = 20.0f;

  // The game's switch for the group search in Project (GlobalGameParameters'
  // OptimizeProjectionCalculation, off by default); a level takes it from the tuning when it
  // makes its track.
  static bool OptimizeProjectionCalculation;

  // Recomputes the slices' derived values in place. Every slice needs seven points (see
  // FindBakedSlicesFault); an empty array logs "Track length can't be 0!" and gives a map whose
  // lookups answer an invalid slice.
  RoadSlicesMap(std::vector<RoadSlice>& roadSlices, Modifiers raceTrackAreaModifiers, bool isLooped,
                bool isInEditMode);
  RoadSlicesMap(const RoadSlicesMap&) = delete;
  RoadSlicesMap& operator=(const RoadSlicesMap&) = delete;

  // Why baked slices cannot make a map (empty, or a slice with fewer than seven points), or "".
  static std::string FindBakedSlicesFault(const std::vector<RoadSlice>& roadSlices);

  float TrackLength() const { return m_TrackLength; }
  float HalfOfTheTrackLength() const { return m_HalfOfTheTrackLength; }
  bool IsLooped() const { return m_IsLooped; }
  bool IsInEditMode() const { return m_IsInEditMode; }
  bool IsDisposed() const { return isDisposed_; }
  const Modifiers& RaceTrackAreaModifiers() const { return raceTrackAreaModifiers_; }
  std::span<const RoadSliceNative> RoadSlicesNative() const { return roadSlicesNative_; }
  std::span<const RoadSlicesGroup> RoadSlicesGroups() const { return roadSlicesGroups_; }
  std::span<const RoadSlicesIndexByDistanceData> RoadSliceIndexesByDistanceData() const {
    return roadSliceIndexesByDistanceData_;
  }

  // `skipCliffs` has no effect; callers pass it as the track code always has.
  RoadSliceNative EvaluateByDistance(float distanceFromStart, bool skipCliffs = false) const;
  RoadSliceNative Evaluate(float percent, bool skipCliffs = false) const;
  RoadSlicePoint EvaluateRoadSlicePoint(float distanceFromStart, float lateralOffset, bool skipCliffs = false) const;
  RoadSliceNative EvaluateByDistanceInEditMode(float distanceFromStart) const;
  // The slice at a distance, for callers that read only its width or one lateral point.
  RoadSliceSpan SpanByDistance(float distanceFromStart) const;

  RoadSliceNative Project(engine::Vector3 position) const;
  // The same slice, looked for first around the cursor's slice; the cursor then holds the slice
  // this projection started from.
  RoadSliceNative Project(engine::Vector3 position, RoadSliceCursor& cursor) const;
  // The group search alone: false when no group box holds the point.
  bool TryProjectUsingRoadSlicesGroups(engine::Vector3 position, RoadSliceNative& slice) const;
  // The full scan alone.
  RoadSliceNative ProjectByFullScan(engine::Vector3 position) const;

  float GetHeightDiffBetweenRoadSlices(const RoadSliceNative& first, const RoadSliceNative& second) const;

  void Dispose();

 private:
  // A ball around the region where slice i accepts a point: outside it the slice cannot accept,
  // so the full scan passes it by without the matrix transform.
  struct AcceptanceBall {
    engine::Vector3 center;
    float radiusSqr = 0.0f;
  };

  // The slices whose balls reach into each cell of a square grid over the ground plane, in slice
  // order, so the scan for the first accepting slice visits only the list of the point's cell.
  struct BallGrid {
    float originX = 0.0f;
    float originZ = 0.0f;
    float cellSize = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<int> cellStarts;  // columns * rows + 1 offsets into slices
    std::vector<int> slices;
  };

  void CalculateRoadSlicesGroups();
  void CalculateBallGrid();
  std::span<const int> SlicesWhoseBallsMayHold(engine::Vector3 position) const;
  void CalculateRoadSlicesIndexesByDistanceCache();
  void CalculateAcceptanceBalls();
  bool IsAccepted(int index, engine::Vector3 local) const;
  // Whether a group that holds slice `index` has the point in its box.
  bool IsInGroupHolding(int index, engine::Vector3 position) const;
  // The slice a projection starts from, and whether it wraps at the track's ends.
  struct ProjectionStart {
    int index = 0;
    bool wrapAtEnds = false;
  };
  bool FindStartUsingRoadSlicesGroups(engine::Vector3 position, ProjectionStart& start) const;
  ProjectionStart FindStartByFullScan(engine::Vector3 position) const;
  ProjectionStart FindStart(engine::Vector3 position) const;
  bool FindStartNear(engine::Vector3 position, int hint, ProjectionStart& start) const;
  // Whether slice i could start the projection of the point: its ball holds the point, it accepts
  // it, and (for the group search) a group box that holds the slice holds the point.
  bool CanStart(int index, engine::Vector3 position, bool byGroups) const;
  void CalculateOverlaps();
  // The slice whose frame origin is nearest the point, the first of equals in visiting order.
  // `forEachSlice(visit)` calls visit(i) for every slice to look at.
  template <class ForEachSlice>
  int NearestSliceFrame(engine::Vector3 position, ForEachSlice forEachSlice) const;
  RoadSliceNative FinishProjection(int chosen, engine::Vector3 position, bool wrapAtEnds) const;

  std::vector<RoadSliceNative> roadSlicesNative_;
  std::vector<RoadSliceMeasures> roadSliceMeasures_;  // one per slice
  std::vector<RoadSlicesGroup> roadSlicesGroups_;
  std::vector<AcceptanceBall> acceptanceBalls_;  // one per slice but the last, which never accepts
  BallGrid ballGrid_;
  // For each slice, the earlier slices whose acceptance boxes meet its own (ascending): the only
  // ones that can accept a point it accepts. Offsets per slice (one more than slices) into the list.
  std::vector<int> overlapStarts_;
  std::vector<int> overlaps_;
  std::vector<RoadSlicesIndexByDistanceData> roadSliceIndexesByDistanceData_;
  Modifiers raceTrackAreaModifiers_;
  float largestSliceCoordinate_ = 0.0f;  // of any slice centre, for the rounding of its transform
  float m_TrackLength = 0.0f;
  float m_HalfOfTheTrackLength = 0.0f;
  bool m_IsLooped = false;
  bool m_IsInEditMode = false;
  bool isDisposed_ = false;
};

}  // namespace game
