/*
 * Gives a road cross-section its local frame and blends two sections into one at any position
 * between them. The vector-based slice and the fixed seven-point native slice share the same
 * helpers for the frame, the height and the lateral lookup. A blend interpolates the points and
 * directions first and then rebuilds the frame from the result, so matrices are never
 * interpolated. Callers that blend the same native slices repeatedly can pass in direction
 * measures taken beforehand.
 */
#include "game/race/track/road_slice.h"

#include <stdexcept>

#include "engine/math/scalar.h"

namespace game {

using engine::Mathf::Clamp01;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

struct Frame {
  Quaternion rotation;
  Matrix4x4 trs;
  Matrix4x4 inverse;
};

// The forward direction sets the frame's facing and the centre's normal serves as its up hint, so
// the two must not be parallel.
Frame MakeFrame(const RoadSlicePoint& center, Vector3 forward) {
  Frame frame;
  frame.rotation = Quaternion::LookRotation(forward, center.normal);
  frame.trs = Matrix4x4::TRS(center.position, frame.rotation, Vector3::one);
  // A rotation and a translation: the inverse is the opposite rotation of the moved-back origin,
  // far cheaper than a general 4x4 inverse (slices are made at every evaluation by distance).
  const Quaternion back = Quaternion::Inverse(frame.rotation);
  // Maps a world point p to back * (p - position), so the slice's centre lands on the local
  // origin.
  frame.inverse = Matrix4x4::TRS(back * -center.position, back, Vector3::one);
  return frame;
}

// Compared in the slice's own space, so the banking or slope of the road doesn't count as height;
// the order of the points doesn't matter.
float LocalHeightGap(const Matrix4x4& inverse, Vector3 a, Vector3 b) {
  return engine::Mathf::Abs(inverse.MultiplyPoint(a).y - inverse.MultiplyPoint(b).y);
}

// The lateral lookup shared by every slice form: the first pair whose upper sample reaches v.
// `offsetAt(i)` is sample i's lateral offset, `pointAt(i)` the sample.
template <class OffsetAt, class PointAt>
RoadSlicePoint PointByLateralOffset(float width, int count, OffsetAt offsetAt, PointAt pointAt, float lateralOffset) {
  const float half = width * 0.5f;
  // Keeps the lookup on the road: with a width of 8, an offset of 5 becomes 4.
  const float v = engine::Mathf::Clamp(lateralOffset, -half, half);
  for (int i = 0; i + 1 < count; ++i) {
    // Needs samples in ascending lateral order. With offsets -4, -2, 0 and v = -1, the pair (-2,
    // 0) is taken at fraction 0.5.
    if (offsetAt(i + 1) >= v) {
      const RoadSlicePoint lower = pointAt(i);
      const RoadSlicePoint upper = pointAt(i + 1);
      return RoadSlicePoint::Lerp(lower, upper, SpanFraction(lower.lateralOffset, upper.lateralOffset, v));
    }
  }
  // Reached when v lies beyond the last sample or there is just one. With no samples the index is
  // -1, and the vector form's at() throws.
  return pointAt(count - 1);
}

}  // namespace

// Must run again after the centre point or forward changes, as the stored matrices don't follow
// them. Fewer than four points make at() throw, by which time the rotation and matrices are
// already replaced.
void RoadSlice::CalculateRotationAndTRSMatrices() {
  const Frame frame = MakeFrame(centerPoint, forward);
  m_Rotation = frame.rotation;
  m_TRSMatrix = frame.trs;
  m_TRSMatrixInverse = frame.inverse;
  m_Height = LocalHeightGap(m_TRSMatrixInverse, points.at(0).position, points.at(3).position);
}

// Points past the seventh are dropped. The frame is computed anew rather than copied, so this
// works on a slice whose own matrices were never calculated.
RoadSliceNative RoadSlice::ToNative() const {
  if (points.size() < static_cast<size_t>(kRoadSlicePointCount))
    throw std::out_of_range("RoadSlice.ToNative needs seven points");
  RoadSliceNative native{};
  native.centerPoint = centerPoint;
  native.forward = forward;
  native.right = right;
  native.width = width;
  native.distanceFromStart = distanceFromStart;
  for (int i = 0; i < kRoadSlicePointCount; ++i) native.Point(i) = points[static_cast<size_t>(i)];
  native.CalculateRotationAndTRSMatrices();
  return native;
}

RoadSlice RoadSlice::Copy() const {
  RoadSlice copy = *this;
  // The one field that differs from a plain copy: the cliff mark stays with the original.
  copy.isCliff = false;
  return copy;
}

// The point count follows a, so b needs at least as many: extra points in b are ignored and
// missing ones throw. The cliff mark of neither slice is carried over.
RoadSlice RoadSlice::Lerp(const RoadSlice& a, const RoadSlice& b, float t) {
  t = Clamp01(t);
  RoadSlice result;
  result.centerPoint = RoadSlicePoint::Lerp(a.centerPoint, b.centerPoint, t);
  result.forward = SlerpDirection(a.forward, b.forward, t);
  result.right = SlerpDirection(a.right, b.right, t);
  result.width = a.width + (b.width - a.width) * t;
  result.distanceFromStart = a.distanceFromStart + (b.distanceFromStart - a.distanceFromStart) * t;
  result.points.resize(a.points.size());
  for (size_t i = 0; i < a.points.size(); ++i)
    result.points[i] = RoadSlicePoint::Lerp(a.points[i], b.points.at(i), t);
  // Comes last because it reads the blended centre, forward and points.
  result.CalculateRotationAndTRSMatrices();
  return result;
}

RoadSlicePoint RoadSlice::GetRoadSlicePointByLateralOffset(float lateralOffset) const {
  // Returns a reference, so reading only an offset during the search doesn't copy a whole point.
  auto pointAt = [this](int i) -> const RoadSlicePoint& { return points.at(static_cast<size_t>(i)); };
  return PointByLateralOffset(
      width, static_cast<int>(points.size()), [&](int i) { return pointAt(i).lateralOffset; }, pointAt, lateralOffset);
}

void RoadSliceNative::CalculateRotationAndTRSMatrices() {
  const Frame frame = MakeFrame(centerPoint, forward);
  m_Rotation = frame.rotation;
  m_TRSMatrix = frame.trs;
  m_TRSMatrixInverse = frame.inverse;
  m_Height = LocalHeightGap(m_TRSMatrixInverse, fourth.position, seventh.position);
  // Set once the frame exists; ToNative and Lerp both end with this method, so what they return is
  // marked valid.
  m_IsValid = 1;
}

// Covers each direction that the native Lerp turns. Measures belong to the slice as it was, so
// take them again when its directions change.
RoadSliceMeasures RoadSliceMeasures::Of(const RoadSliceNative& slice) {
  RoadSliceMeasures measures;
  measures.forward = DirectionMeasure::Of(slice.forward);
  measures.right = DirectionMeasure::Of(slice.right);
  measures.normal = DirectionMeasure::Of(slice.centerPoint.normal);
  for (int i = 0; i < kRoadSlicePointCount; ++i) measures.pointNormals[i] = DirectionMeasure::Of(slice.Point(i).normal);
  return measures;
}

// Measures both slices on every call; use the overload below when the same pair is blended more
// than once.
RoadSliceNative RoadSliceNative::Lerp(const RoadSliceNative& a, const RoadSliceNative& b, float t) {
  return Lerp(a, RoadSliceMeasures::Of(a), b, RoadSliceMeasures::Of(b), t);
}

// Each set of measures must come from the slice passed beside it. Since t is clamped, the blend
// never runs past either slice; widths 8 and 10 at t = 0.25 give 8.5.
RoadSliceNative RoadSliceNative::Lerp(const RoadSliceNative& a, const RoadSliceMeasures& measuresA,
                                      const RoadSliceNative& b, const RoadSliceMeasures& measuresB, float t) {
  t = Clamp01(t);
  RoadSliceNative result{};
  result.centerPoint = RoadSlicePoint::Lerp(a.centerPoint, measuresA.normal, b.centerPoint, measuresB.normal, t);
  result.forward = SlerpDirection(a.forward, measuresA.forward, b.forward, measuresB.forward, t);
  result.right = SlerpDirection(a.right, measuresA.right, b.right, measuresB.right, t);
  result.width = a.width + (b.width - a.width) * t;
  result.distanceFromStart = a.distanceFromStart + (b.distanceFromStart - a.distanceFromStart) * t;
  for (int i = 0; i < kRoadSlicePointCount; ++i)
    result.Point(i) =
        RoadSlicePoint::Lerp(a.Point(i), measuresA.pointNormals[i], b.Point(i), measuresB.pointNormals[i], t);
  result.CalculateRotationAndTRSMatrices();
  return result;
}

RoadSlicePoint RoadSliceNative::GetRoadSlicePointByLateralOffset(float lateralOffset) const {
  return PointByLateralOffset(
      width, kRoadSlicePointCount, [this](int i) { return Point(i).lateralOffset; },
      [this](int i) -> const RoadSlicePoint& { return Point(i); }, lateralOffset);
}

// Finds one point of the blended slice without building the slice: no frame is made and the search
// blends offsets alone. A change to how Lerp blends width or points has to be repeated here, or
// the two will disagree.
RoadSlicePoint RoadSliceNative::LerpPointByLateralOffset(const RoadSliceNative& a, const RoadSliceMeasures& measuresA,
                                                         const RoadSliceNative& b, const RoadSliceMeasures& measuresB,
                                                         float t, float lateralOffset) {
  // The same expressions as Lerp and RoadSlicePoint::Lerp, so the values are the same.
  t = Clamp01(t);
  const float width = a.width + (b.width - a.width) * t;
  return PointByLateralOffset(
      width, kRoadSlicePointCount,
      [&](int i) { return a.Point(i).lateralOffset + (b.Point(i).lateralOffset - a.Point(i).lateralOffset) * t; },
      [&](int i) {
        // Runs only for the two samples around the offset, or for the last one when the search
        // finds no pair.
        return RoadSlicePoint::Lerp(a.Point(i), measuresA.pointNormals[i], b.Point(i), measuresB.pointNormals[i], t);
      },
      lateralOffset);
}

}  // namespace game
