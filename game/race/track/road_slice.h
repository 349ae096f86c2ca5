#pragma once
// Road cross-sections: the baked RoadSlice with any number of lateral samples, and its fixed-size
// copy RoadSliceNative with exactly seven, which every per-frame lookup works on.
#include <cstdint>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/race/track/road_slice_point.h"

namespace game {

struct RoadSliceNative;
struct RoadSliceMeasures;

// The number of lateral samples the run-time code reads from every slice.
inline constexpr int kRoadSlicePointCount = 7;

struct RoadSlice {
  RoadSlicePoint centerPoint;
  engine::Vector3 forward;
  engine::Vector3 right;
  float width = 0.0f;
  float distanceFromStart = 0.0f;
  // Ascending lateral offset, left edge first.
  std::vector<RoadSlicePoint> points;
  bool isCliff = false;

  // Derived by CalculateRotationAndTRSMatrices.
  float m_Height = 0.0f;
  engine::Quaternion m_Rotation;
  engine::Matrix4x4 m_TRSMatrix = engine::Matrix4x4::identity;
  engine::Matrix4x4 m_TRSMatrixInverse = engine::Matrix4x4::identity;

  engine::Vector3 CenterPointPosition() const { return centerPoint.position; }
  engine::Vector3 Normal() const { return centerPoint.normal; }
  float Height() const { return m_Height; }
  const engine::Quaternion& Rotation() const { return m_Rotation; }
  const engine::Matrix4x4& TRSMatrix() const { return m_TRSMatrix; }
  const engine::Matrix4x4& TRSMatrixInverse() const { return m_TRSMatrixInverse; }
  bool IsValid() const { return !points.empty(); }

  void CalculateRotationAndTRSMatrices();
  // Throws std::out_of_range when the slice has fewer than seven points.
  RoadSliceNative ToNative() const;
  // Own copy of the points; the copy is not a cliff.
  RoadSlice Copy() const;
  static RoadSlice Lerp(const RoadSlice& a, const RoadSlice& b, float t);
  RoadSlicePoint GetRoadSlicePointByLateralOffset(float lateralOffset) const;

  // Only the baked fields; the derived ones are recomputed when a map is built.
  template <class V>
  void visit(V& v) {
    v("centerPoint", centerPoint);
    v("forward", forward);
    v("right", right);
    v("width", width);
    v("distanceFromStart", distanceFromStart);
    v("points", points);
    v("isCliff", isCliff);
  }
};

// The measures of a slice's directions, which every interpolation from the slice turns.
struct RoadSliceMeasures {
  DirectionMeasure forward;
  DirectionMeasure right;
  DirectionMeasure normal;
  DirectionMeasure pointNormals[kRoadSlicePointCount];

  static RoadSliceMeasures Of(const RoadSliceNative& slice);
};

// Fixed size, copied by value. A zero-initialised value stands for no slice.
struct RoadSliceNative {
  RoadSlicePoint centerPoint;
  engine::Vector3 forward;
  engine::Vector3 right;
  float width = 0.0f;
  float distanceFromStart = 0.0f;
  RoadSlicePoint first;
  RoadSlicePoint second;
  RoadSlicePoint third;
  RoadSlicePoint fourth;
  RoadSlicePoint fifth;
  RoadSlicePoint sixth;
  RoadSlicePoint seventh;
  float m_Height = 0.0f;
  engine::Quaternion m_Rotation;
  engine::Matrix4x4 m_TRSMatrix;
  engine::Matrix4x4 m_TRSMatrixInverse;
  std::uint8_t m_IsValid = 0;

  engine::Vector3 CenterPointPosition() const { return centerPoint.position; }
  engine::Vector3 Normal() const { return centerPoint.normal; }
  engine::Vector3 Right() const { return right; }
  engine::Vector3 Forward() const { return forward; }
  float Height() const { return m_Height; }
  const engine::Quaternion& Rotation() const { return m_Rotation; }
  const engine::Matrix4x4& TRSMatrix() const { return m_TRSMatrix; }
  const engine::Matrix4x4& TRSMatrixInverse() const { return m_TRSMatrixInverse; }
  bool IsValid() const { return m_IsValid == 1; }

  // The seven samples by index 0..6.
  const RoadSlicePoint& Point(int index) const { return this->*kPoints[index]; }
  RoadSlicePoint& Point(int index) { return this->*kPoints[index]; }

  void CalculateRotationAndTRSMatrices();
  static RoadSliceNative Lerp(const RoadSliceNative& a, const RoadSliceNative& b, float t);
  // The same with the slices' measures given; the same result, bit for bit.
  static RoadSliceNative Lerp(const RoadSliceNative& a, const RoadSliceMeasures& measuresA, const RoadSliceNative& b,
                              const RoadSliceMeasures& measuresB, float t);
  RoadSlicePoint GetRoadSlicePointByLateralOffset(float lateralOffset) const;
  // Lerp(a, b, t).GetRoadSlicePointByLateralOffset(lateralOffset), interpolating only the samples
  // the lookup reads and no matrix.
  static RoadSlicePoint LerpPointByLateralOffset(const RoadSliceNative& a, const RoadSliceMeasures& measuresA,
                                                 const RoadSliceNative& b, const RoadSliceMeasures& measuresB, float t,
                                                 float lateralOffset);

 private:
  static constexpr RoadSlicePoint RoadSliceNative::*kPoints[kRoadSlicePointCount] = {
      &RoadSliceNative::first, &RoadSliceNative::second, &RoadSliceNative::third, &RoadSliceNative::fourth,
      &RoadSliceNative::fifth, &RoadSliceNative::sixth,  &RoadSliceNative::seventh};
};

}  // namespace game
