#pragma once
// A world pose to blend: position by the clamped vector blend, rotation by the normalized blend.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace framework {

struct PositionAndRotationData {
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::identity;

  static PositionAndRotationData Lerp(const PositionAndRotationData& a, const PositionAndRotationData& b, float t) {
    return {engine::Vector3::Lerp(a.position, b.position, t), engine::Quaternion::Lerp(a.rotation, b.rotation, t)};
  }
};

}  // namespace framework
