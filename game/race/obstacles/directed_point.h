#pragma once
// A point of a path with the rotation an object has there.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

struct DirectedPoint {
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity;

  static DirectedPoint Lerp(const DirectedPoint& a, const DirectedPoint& b, float t) {
    return {engine::Vector3::Lerp(a.position, b.position, t), engine::Quaternion::Slerp(a.rotation, b.rotation, t)};
  }
};

}  // namespace game
