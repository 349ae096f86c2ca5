/*
 * Plain record that carries a crash from the detectors to whoever asks; a default-made one, with
 * reason Undefined and distance 0, stands for no crash.
 */
#pragma once
// Why and where a car crashed.
#include "engine/math/vector3.h"

namespace game {

enum class ECarCrashReason : int { Undefined = 0, ObstacleCollision = 1, OffTrack = 2, TurnedOver = 3, Stuck = 4 };

struct CarCrashData {
  engine::Vector3 position;
  float distanceFromStart = 0.0f;
  ECarCrashReason crashReason = ECarCrashReason::Undefined;

  CarCrashData() = default;
  CarCrashData(engine::Vector3 position, float distanceFromStart, ECarCrashReason crashReason)
      : position(position), distanceFromStart(distanceFromStart), crashReason(crashReason) {}
};

}  // namespace game
