#pragma once
// Speeds are km/h of the velocity in the road plane: the part along the road normal is left out.
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace game::CarSpeed {

inline constexpr float VelocityToSpeedInKMPerHourConvertationK = 3.6f;

// Length of the (x, z) part of the velocity in the road frame (the inverse road matrix), × 3.6.
float InRoadPlaneKmPerHour(const engine::Vector3& velocity, const engine::Matrix4x4& roadMatrixInverse);

// The speed the player is shown: the tuning's top speed reads as the car tier's TopSpeed spec value,
// standstill as 0; both ends are clamped (a top speed of 0 shows 0).
float ShownKmPerHour(float speedKmPerHour, float maxSpeedKmPerHour, float maxSpeedByCarTier);

// The speed the velocity must be brought to, or a negative value when it stays. A maximum is
// applied only when it is above the minimum; a minimum of 0 or less means none.
float LimitTargetKmPerHour(float speedKmPerHour, float maxSpeedKmPerHour, float minSpeedKmPerHour);

// The velocity with its road-plane part scaled to the given speed and its part along the road
// normal unchanged. A velocity with no road-plane part stays without one.
engine::Vector3 WithRoadPlaneSpeed(const engine::Vector3& velocity, float targetKmPerHour,
                                   const engine::Matrix4x4& roadMatrix, const engine::Matrix4x4& roadMatrixInverse);

}  // namespace game::CarSpeed
