/*
 * Turns one step's reading of two cars into a maximum and a minimum speed for the opponent.
 * Process first applies the rule for a car ahead of or behind the player, then lets the boosts
 * replace the maximum. The two stages talk through the flags in AISpeedTuningState: the position
 * flag is set afresh each step, while the catch-up flag and its drawn values last across steps.
 * The boosts must therefore come second, as they read what the first stage switched off.
 */
#include "game/race/ai/driver/ai_speed_tuning.h"

#include "engine/math/scalar.h"
#include "game/data/parameters/ai_parameters.h"

namespace game {

namespace Mathf = engine::Mathf;

// Until this runs the three values are zero, so any lead already counts as past the start
// distance.
void AISpeedTuningState::DrawRaceValues(const AIParameters& parameters) {
  speedTuningIfBeforePlayerCarStartDistance = parameters.SpeedTuningDistanceBeforePlayerCarStartRange.Random();
  speedTuningIfBeforePlayerCarEndDistance = parameters.SpeedTuningDistanceBeforePlayerCarEndRange.Random();
  maxSpeedAllowedIfBeforePlayerCarAtMaxDistance = parameters.MaxSpeedBeforePlayerCarAtMaxDistance.Random();
}

// A factor on the car's own top speed: from 1.1 to 1.3 with the curve at 0.5, it gives 1.2.
float AISpeedTuningState::ProfileBoost(float racePercent) const {
  return Mathf::Lerp(maxSpeedBoostPercentAtTheStart, maxSpeedBoostPercentAtTheEnd,
                     maxSpeedBoostChangingOverCourseOfTheTrack.Evaluate(racePercent));
}

AISpeedLimits AISpeedTuning::Process(const AIParameters& parameters, AISpeedTuningState& state,
                                     const AISpeedTuningInput& input) {
  AISpeedLimits limits;
  // Last step's cap may have cleared this, so it is switched on again before the rules run.
  state.isMaxSpeedBoostByPositionOnTheTrackEnabled = true;
  if (IsSpeedModulationByDistanceFromPlayerAllowed(parameters, state, input)) {
    if (input.distanceToPlayer < 0.0f)
      ModulateSpeedForCarBeforePlayer(parameters, state, input, limits);
    else
      ModulateSpeedForCarBehindPlayer(parameters, state, input, limits);
  }
  ProcessMaxSpeedBoosts(parameters, state, input, limits);
  return limits;
}

bool AISpeedTuning::IsSpeedModulationByDistanceFromPlayerAllowed(const AIParameters& parameters,
                                                                 AISpeedTuningState& state,
                                                                 const AISpeedTuningInput& input) {
  if (!input.isAboveRoad) return false;
  if (!input.isTrackLooped || input.isSameLap) return true;
  const float lo = Mathf::Min(input.ownDistanceFromStart, input.playerDistanceFromStart);
  const float hi = Mathf::Max(input.ownDistanceFromStart, input.playerDistanceFromStart);
  // The short way round the loop: on a 1000 track, 950 and 30 are min(920, 80) = 80 apart. Cars on
  // different laps can be this close while their total distances differ by about a lap, so tuning
  // by that difference is dropped.
  const float gap = Mathf::Min(hi - lo, lo + input.trackLength - hi);
  if (gap < parameters.AbsoluteDistanceToPlayerToDisableSpeedTuningOnLoopedTrack) {
    state.isCatchUpMaxSpeedBoostEnabled = false;
    return false;
  }
  return true;
}

void AISpeedTuning::ModulateSpeedForCarBeforePlayer(const AIParameters& parameters, AISpeedTuningState& state,
                                                    const AISpeedTuningInput& input, AISpeedLimits& limits) {
  const float lead = -input.distanceToPlayer;
  // Comes before the early return below, so the catch-up boost ends even when the lead is still
  // too short for a cap.
  if (lead > state.catchUpMaxSpeedBoostDisableDistance) state.isCatchUpMaxSpeedBoostEnabled = false;
  if (lead < state.speedTuningIfBeforePlayerCarStartDistance) return;
  const float f = parameters.BotCarSpeedFactorChangingOverDistanceBeforePlayerCurve.Evaluate(Mathf::InverseLerp(
      state.speedTuningIfBeforePlayerCarStartDistance, state.speedTuningIfBeforePlayerCarEndDistance, lead));
  const float playerSpeed = input.isPlayerRespawning ? 0.0f : input.playerSpeedKmPerHour;
  const float distanceCap = Mathf::Lerp(parameters.MaxSpeedBeforePlayerCarAtMinDistance,
                                        state.maxSpeedAllowedIfBeforePlayerCarAtMaxDistance, f);
  const float playerSpeedCap = parameters.PercentOfPlayerCarSpeedOverDistanceBeforePlayer.Lerp(f) * playerSpeed;
  // The higher cap wins, so a fast player doesn't leave the car crawling. With caps of 120 and 0.9
  // * 200 = 180, and a boosted top speed of 176, the result is 176.
  const float cap = Mathf::Max(distanceCap, playerSpeedCap);
  limits.maxSpeedKmPerHourOverride =
      Mathf::Min(cap, input.carMaxSpeedKmPerHour * state.ProfileBoost(input.racePercent));
  // The profile boost is already counted in the cap. Left on, this flag would make
  // ProcessMaxSpeedBoosts overwrite the cap.
  state.isMaxSpeedBoostByPositionOnTheTrackEnabled = false;
}

float AISpeedTuning::CalculateMinSpeedAllowed(const SpeedTuningOverDistanceToPlayerParameters& set,
                                              const AISpeedTuningInput& input) {
  // A respawning player gives no useful speed to keep up with, and nearer than the range's start
  // no minimum is wanted.
  if (input.isPlayerRespawning || input.distanceToPlayer < set.DistanceToPlayerCarRange.min) return -1.0f;
  const float factor = set.BotCarSpeedFactorChangingOverDistanceToPlayerCurve.Evaluate(
      set.DistanceToPlayerCarRange.GetInverseLerpValue(input.distanceToPlayer));
  return set.PercentOfPlayerCarSpeedOverDistanceToPlayer.Lerp(factor) * input.playerSpeedKmPerHour;
}

bool AISpeedTuning::IsPlayerSlow(const AIParameters& parameters, const AISpeedTuningInput& input) {
  return (input.isPlayerRespawning || input.playerSpeedKmPerHour <= parameters.PlayerLowSpeedThreshold) &&
         input.isSameLap;
}

void AISpeedTuning::ModulateSpeedForCarBehindPlayer(const AIParameters& parameters, AISpeedTuningState& state,
                                                    const AISpeedTuningInput& input, AISpeedLimits& limits) {
  if (input.isAlignedWithRoad) {
    float minSpeed = CalculateMinSpeedAllowed(parameters.SpeedTuningWhileBehindPlayerStartingParameters, input);
    if (input.isOnLastLap) {
      const float b = parameters.SpeedTuningWhileBehindPlayerParametersBlendingCurve.Evaluate(input.racePercent);
      // Near the ends of the curve one set decides alone; between them the minimums mix, so 80 and
      // 120 with b at 0.25 give 90.
      if (b > 0.999f) {
        minSpeed = CalculateMinSpeedAllowed(parameters.SpeedTuningWhileBehindPlayerEndingParameters, input);
      } else if (b >= 0.001f) {
        const float ending = CalculateMinSpeedAllowed(parameters.SpeedTuningWhileBehindPlayerEndingParameters, input);
        minSpeed = Mathf::Lerp(minSpeed, ending, b);
      }
    }
    // A standing player yields 0, which is dropped here so the limit stays at -1, none.
    if (minSpeed > 0.0f) limits.minSpeedKmPerHour = minSpeed;
  }
  if (IsPlayerSlow(parameters, input)) {
    // With both flags off, ProcessMaxSpeedBoosts leaves this low maximum as it is. The return also
    // keeps the boost from being enabled again below.
    state.isCatchUpMaxSpeedBoostEnabled = false;
    limits.maxSpeedKmPerHourOverride = parameters.BotCarMaxSpeedIfPlayerSpeedIsLow;
    state.isMaxSpeedBoostByPositionOnTheTrackEnabled = false;
    return;
  }
  // The values are drawn only when the boost switches on, so they hold until it ends. It starts at
  // one distance behind and stops at another ahead, which keeps it from flickering around a single
  // threshold.
  if (!state.isCatchUpMaxSpeedBoostEnabled &&
      input.distanceToPlayer >= parameters.DistanceBehindPlayerToEnableMaxSpeedBoost) {
    state.isCatchUpMaxSpeedBoostEnabled = true;
    state.catchUpMaxSpeedBoostDisableDistance =
        parameters.DistanceBeforePlayerToDisableMaxSpeedBoostRandomRange.Random();
    state.catchUpMaxSpeedBoostSpeedPercent = parameters.SpeedBoostPlayerMaxSpeedPercentRandomRange.Random();
  }
}

void AISpeedTuning::ProcessMaxSpeedBoosts(const AIParameters& parameters, AISpeedTuningState& state,
                                          const AISpeedTuningInput& input, AISpeedLimits& limits) {
  if (input.isOnLastLap && input.racePercent > parameters.TrackPercentWithAllowedMaxSpeedBoost)
    state.isCatchUpMaxSpeedBoostEnabled = false;
  float k = 0.0f;
  if (state.isCatchUpMaxSpeedBoostEnabled) {
    // Also reached by a car that is ahead, or whose distance tuning was not allowed this step.
    if (IsPlayerSlow(parameters, input)) {
      state.isCatchUpMaxSpeedBoostEnabled = false;
    } else if (input.distanceToPlayer >= 0.0f) {
      k = state.catchUpMaxSpeedBoostSpeedPercent;
    } else {
      // The share of the allowed lead already used: 20 of 50 gives 0.4. A zero distance counts as
      // fully used, which avoids dividing by zero.
      const float fade = state.catchUpMaxSpeedBoostDisableDistance > 0.0f
                             ? -input.distanceToPlayer / state.catchUpMaxSpeedBoostDisableDistance
                             : 1.0f;
      const float fadeOut = parameters.MaxSpeedBoostFadeOutCurve.Evaluate(fade);
      // Fades towards the plain top speed, not towards zero: a boost of 1.2 with the curve at 0.5
      // gives 1.1.
      k = Mathf::Lerp(1.0f, state.catchUpMaxSpeedBoostSpeedPercent, fadeOut);
    }
  }
  // The larger boost wins; they don't multiply. With neither active the maximum set earlier
  // stands, and the catch-up flag is read again here because it may have just been cleared.
  if (state.isMaxSpeedBoostByPositionOnTheTrackEnabled)
    k = Mathf::Max(k, state.ProfileBoost(input.racePercent));
  else if (!state.isCatchUpMaxSpeedBoostEnabled)
    return;
  limits.maxSpeedKmPerHourOverride = k * input.carMaxSpeedKmPerHour;
}

}  // namespace game
