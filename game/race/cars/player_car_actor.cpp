/*
 * Connects the player's car to the global parameters, the touch controls and the speed display.
 * MakeCurrent must run before the controls can reach this car.
 */
#include "game/race/cars/player_car_actor.h"

#include "game/data/the.h"
#include "game/race/cars/movement/car_speed.h"

namespace game {

float PlayerCarActor::RespawnDelayOnCrash() const { return The::GlobalGameParameters().PlayerRespawnDelayAfterCrash; }

float PlayerCarActor::TargetPositionLateralOffsetChangeSmoothingTime() const {
  return The::GlobalGameParameters().LateralOffsetSmoothingTime;
}

float PlayerCarActor::TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const {
  return The::GlobalGameParameters().LateralOffsetSmoothingMaxSpeed;
}

void PlayerCarActor::MakeCurrent() {
  s_Current = this;
  // The source looks up the current car on each call instead of capturing this one, so a destroyed
  // car gives null and a later one is found.
  PlayerCarControls::SetSource([]() -> IPlayerCarControls* { return PlayerCarActor::Current(); });
}

void PlayerCarActor::LateUpdate() {
  The::EventManager().PlayerCarSpeedChanged.Invoke(
      CarSpeed::ShownKmPerHour(SpeedInKmPerHour(), MaxSpeed(), static_cast<float>(m_MaxSpeedByCarTier)));
}

}  // namespace game
