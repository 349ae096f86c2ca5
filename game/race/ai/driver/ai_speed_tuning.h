#pragma once
// The opponent's rubber-banding: from its gap to the player's car it sets the movement module's
// speed limits each physics step (capped when far ahead, a minimum speed and a catch-up boost
// when behind, the profile's boost over the race). Pure state and rules, so they run on fakes.
#include "engine/curve/animation_curve.h"

namespace game {

class AIParameters;
struct SpeedTuningOverDistanceToPlayerParameters;

// Per-race and per-car values the rules keep between steps.
struct AISpeedTuningState {
  bool isCatchUpMaxSpeedBoostEnabled = false;
  float catchUpMaxSpeedBoostSpeedPercent = 1.0f;
  float catchUpMaxSpeedBoostDisableDistance = 0.0f;
  float speedTuningIfBeforePlayerCarStartDistance = 0.0f;
  float speedTuningIfBeforePlayerCarEndDistance = 0.0f;
  float maxSpeedAllowedIfBeforePlayerCarAtMaxDistance = 0.0f;
  bool isMaxSpeedBoostByPositionOnTheTrackEnabled = true;
  float maxSpeedBoostPercentAtTheStart = 1.0f;
  float maxSpeedBoostPercentAtTheEnd = 1.0f;
  engine::AnimationCurve maxSpeedBoostChangingOverCourseOfTheTrack;

  // Draws the per-race distances and the cap from the tuning.
  void DrawRaceValues(const AIParameters& parameters);
  float ProfileBoost(float racePercent) const;
};

// What the rules read of the two cars in one step.
struct AISpeedTuningInput {
  float distanceToPlayer = 0.0f;  // player's total distance - own; positive: behind the player
  float racePercent = 0.0f;       // own race fraction 0..1
  float playerSpeedKmPerHour = 0.0f;
  bool isPlayerRespawning = false;
  bool isSameLap = true;  // both cars completed the same number of laps
  bool isOnLastLap = false;
  bool isAboveRoad = true;
  bool isAlignedWithRoad = true;  // upright and heading along the road
  bool isTrackLooped = false;
  float trackLength = 0.0f;
  float ownDistanceFromStart = 0.0f;
  float playerDistanceFromStart = 0.0f;
  float carMaxSpeedKmPerHour = 0.0f;  // MaxSpeedKMPerHour of the car's movement parameters
};

// -1 means none for both.
struct AISpeedLimits {
  float maxSpeedKmPerHourOverride = -1.0f;
  float minSpeedKmPerHour = -1.0f;
};

class AISpeedTuning {
 public:
  static constexpr float MinCarToRoadForwardDirectionDotValueForMinSpeedClamping = 0.8f;
  static constexpr float MinCarToRoadUpwardDirectionDotValueForMinSpeedClamping = 0.4f;

  AISpeedTuning() = delete;

  // One step of an unfinished car: the gated tuning, then the maximum-speed boosts.
  static AISpeedLimits Process(const AIParameters& parameters, AISpeedTuningState& state,
                               const AISpeedTuningInput& input);

  static bool IsSpeedModulationByDistanceFromPlayerAllowed(const AIParameters& parameters, AISpeedTuningState& state,
                                                           const AISpeedTuningInput& input);
  // -1 when the set asks for no minimum.
  static float CalculateMinSpeedAllowed(const SpeedTuningOverDistanceToPlayerParameters& set,
                                        const AISpeedTuningInput& input);

 private:
  static void ModulateSpeedForCarBeforePlayer(const AIParameters& parameters, AISpeedTuningState& state,
                                              const AISpeedTuningInput& input, AISpeedLimits& limits);
  static void ModulateSpeedForCarBehindPlayer(const AIParameters& parameters, AISpeedTuningState& state,
                                              const AISpeedTuningInput& input, AISpeedLimits& limits);
  static void ProcessMaxSpeedBoosts(const AIParameters& parameters, AISpeedTuningState& state,
                                    const AISpeedTuningInput& input, AISpeedLimits& limits);
  static bool IsPlayerSlow(const AIParameters& parameters, const AISpeedTuningInput& input);
};

}  // namespace game
