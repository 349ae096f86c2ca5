#pragma once
// The road frame under a car after its last physics step; the follow cameras read it.
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

struct RoadSample {
  engine::Vector3 position;
  engine::Vector3 upwards = engine::Vector3::up;
  engine::Vector3 forward = engine::Vector3::forward;

  engine::Quaternion Rotation() const { return engine::Quaternion::LookRotation(forward, upwards); }
  engine::Matrix4x4 TRSMatrix() const { return engine::Matrix4x4::TRS(position, Rotation(), engine::Vector3::one); }
};

}  // namespace game
