/*
 * Pairs a position with a rotation, captures such a pair from a transform in world or local terms,
 * and derives direction vectors from the rotation.
 */
#pragma once
// A pose: where a mover stands and which way it faces.
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace framework {

struct DirectedPoint {
  engine::Vector3 position;
  // Identity means no turn, so a default point faces along the engine's own axes.
  engine::Quaternion rotation = engine::Quaternion::identity;

  DirectedPoint() = default;
  DirectedPoint(engine::Vector3 position, engine::Quaternion rotation) : position(position), rotation(rotation) {}

  // Position blended, rotation spherically interpolated, t clamped to [0, 1] for both.
  static DirectedPoint Lerp(const DirectedPoint& a, const DirectedPoint& b, float t) {
    // At t = 0 this is a and at t = 1 it is b; values outside that span do not extrapolate.
    return {engine::Vector3::Lerp(a.position, b.position, t), engine::Quaternion::Slerp(a.rotation, b.rotation, t)};
  }
};

namespace DirectedPointExtensions {

inline DirectedPoint GetDirectedPointUsingWorldSpace(const engine::Transform& transform) {
  return {transform.position(), transform.rotation()};
}
// These values are relative to the parent, so do not blend them with world-space points.
inline DirectedPoint GetDirectedPointUsingLocalSpace(const engine::Transform& transform) {
  return {transform.localPosition(), transform.localRotation()};
}
// Rotates a fixed unit axis, so the point's position plays no part in the result.
inline engine::Vector3 Left(const DirectedPoint& point) { return point.rotation * engine::Vector3::left; }
inline engine::Vector3 Right(const DirectedPoint& point) { return point.rotation * engine::Vector3::right; }
inline engine::Vector3 Up(const DirectedPoint& point) { return point.rotation * engine::Vector3::up; }

}  // namespace DirectedPointExtensions

}  // namespace framework
