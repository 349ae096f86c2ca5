#pragma once
// Camera poses placed relative to a followed transform by a CameraOffsetData (a local offset and a
// pitch). Only the target's heading reaches the camera: its roll and pitch are left out, so a car on
// a slope or a bank gives the same camera rotation as on the flat.
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/data/parameters/camera_parameters.h"

namespace game {

// What a transform-following camera adds to its target's position.
class ICameraOffsetProvider {
 public:
  virtual ~ICameraOffsetProvider() = default;
  virtual engine::Vector3 CameraOffset() const = 0;
};

namespace CameraOffset {

// The pitch of `xAngle` degrees about the x axis.
engine::Quaternion Rotation(const CameraOffsetData& data);
// Offset and angle blended linearly, t clamped to [0, 1].
CameraOffsetData Lerp(const CameraOffsetData& a, const CameraOffsetData& b, float t);

struct Pose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};
// Position: the target's local point `offset`; rotation: looking along the target's forward with the
// world up, then pitched by `xAngle` about the camera's own x axis.
Pose RelativeToTransform(const engine::Transform& target, const CameraOffsetData& data);

}  // namespace CameraOffset

}  // namespace game
