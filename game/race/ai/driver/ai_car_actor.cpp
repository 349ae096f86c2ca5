/*
 * Drives an opponent car: each frame it sets speed limits against the player's progress, steers
 * for the next trajectory point, brakes for lethal obstacles in line with it, and rebuilds the
 * path when its timer and a limiter shared by the bots allow. The front of movementTrajectory is
 * the point being steered for; passed points are removed, and when the path runs out the car picks
 * a random lateral offset. Setup enters the car in the limiter and OnDisable takes it out. Once
 * the car has finished, speed tuning and respawning stop.
 */
#include "game/race/ai/driver/ai_car_actor.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/string_format.h"
#include "engine/math/scalar.h"
#include "engine/resources/resource_store.h"
#include "game/data/parameters/ai_car_profile.h"
#include "game/data/parameters/ai_parameters.h"
#include "game/data/parameters/global_game_parameters.h"
#include "game/data/the.h"
#include "game/race/ai/driver/ai_respawn_distance.h"
#include "game/race/ai/driver/ai_trajectory_rebuild_limiter.h"
#include "game/race/ai/obstacle_avoidance_trajectory_builder.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_obstacle_bounds.h"
#include "game/race/cars/player_car_actor.h"
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/obstacles/race_track_obstacles_register.h"
#include "game/race/obstacles/signed_track_distance.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"

namespace game {

namespace Mathf = engine::Mathf;

float AICarActor::RespawnDelayOnCrash() const { return The::AIParameters().RespawnDelayAfterCrash; }

float AICarActor::TargetPositionLateralOffsetChangeSmoothingTime() const {
  return The::AIParameters().LateralOffsetChangeSmoothingTime;
}

float AICarActor::TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const {
  return The::AIParameters().LateralOffsetSmoothingMaxSpeed;
}

// The override is active while the next trajectory point lies near a lethal obstacle;
// FollowTrajectory sets and clears it.
float AICarActor::TargetPositionOffset() const {
  return isTargetPointOffsetOverrided ? targetPointOffsetOverride : targetPositionOffset;
}

void AICarActor::Setup(const engine::Vector3& position, const engine::Quaternion& rotation,
                       const RoadSlicesMap& roadSlicesMap) {
  CarActor::Setup(position, rotation, roadSlicesMap);
  // An animation left from an earlier finish would go on acting on the car in the new race.
  stoppingAnimation.Stop();
  isFinished = false;
  isTargetPointOffsetOverrided = false;
  speedTuning.isCatchUpMaxSpeedBoostEnabled = false;
  speedTuning.isMaxSpeedBoostByPositionOnTheTrackEnabled = true;
  movementTrajectory.clear();
  // Room for a full path is reserved once, so filling the list up to that size needs no new
  // allocation during the race.
  movementTrajectory.reserve(ObstacleAvoidanceTrajectoryBuilder::TrajectoryPointsCapacity);
  movementTrajectoryRebuildIntervalTimer = 0.0f;
  // A bot placed again without leaving in between still counts once.
  if (!isAgentCounted) {
    AITrajectoryRebuildLimiter::Instance().OnAgentAdded();
    isAgentCounted = true;
  }
  speedTuning.DrawRaceValues(The::AIParameters());
}

void AICarActor::OnEnable() {
  CarActor::OnEnable();
  // The same object and method pairs must be passed to Unsubscribe in OnDisable, or the events
  // would keep calling a disabled car.
  The::EventManager().CarFinished.Subscribe({this, &AICarActor::OnCarFinished});
  The::EventManager().RaceStarted.Subscribe({this, &AICarActor::OnRaceStarted});
}

void AICarActor::OnDisable() {
  CarActor::OnDisable();
  The::EventManager().CarFinished.Unsubscribe({this, &AICarActor::OnCarFinished});
  The::EventManager().RaceStarted.Unsubscribe({this, &AICarActor::OnRaceStarted});
  stoppingAnimation.Stop();
  // The flag keeps the count balanced: a car disabled without a Setup, or disabled twice, is not
  // taken off again. After this the car counts again only through Setup.
  if (isAgentCounted) {
    AITrajectoryRebuildLimiter::Instance().OnAgentLeft(InstanceID());
    isAgentCounted = false;
  }
}

void AICarActor::TriggerRespawn(float distanceFromStart, float respawnDelay) {
  // A finished car is rolling to a stop and must not be put back on the track.
  if (isFinished) return;
  CarActor::TriggerRespawn(distanceFromStart, respawnDelay);
}

float AICarActor::ValidateDistanceFromStartOnRespawn(float distanceFromStart) {
  const PlayerCarActor* player = PlayerCarActor::Current();
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  if (player == nullptr || level == nullptr) return distanceFromStart;
  const CarRaceProgress own = OwnProgress();
  const CarRaceProgress playerProgress = ProgressOf(*player);
  const AIParameters& parameters = The::AIParameters();
  float finish = level->TrackFinishPointDistanceFromStart();
  // Where start and finish share one place, the finish distance lies near the beginning of the
  // lap, so a track length is added to put it ahead. With the finish at 20 on a track of 1000 it
  // becomes 1020, and a car at 950 has 70 left instead of -930.
  if (level->IsStartAndFinishMerged()) finish += level->TrackLength();

  AIRespawnDistanceInput input;
  input.distanceFromStart = distanceFromStart;
  input.playerDistanceFromStart = player->DistanceFromStart();
  input.rollbackDistance = The::GlobalGameParameters().CarRollbackDistanceAfterCrash;
  input.minDistanceBehindPlayer = parameters.BotMinDistanceBehindPlayerOnRespawn;
  input.minDistanceToFinish = parameters.BotMinDistanceToFinishOnRespawn;
  input.finishDistanceFromStart = finish;
  input.isFinished = isFinished;
  input.isSameLap = own.lapsCompleted == playerProgress.lapsCompleted;
  input.isOnLastLap = own.isOnLastLap;
  return ValidateAIRespawnDistance(input);
}

void AICarActor::OnRespawned() {
  // The old points were planned from the place of the crash; kept, FollowTrajectory would steer
  // the respawned car by them.
  movementTrajectory.clear();
  SetRandomLateralOffsetAndAccelerate();
}

void AICarActor::SetRandomLateralOffsetAndAccelerate() {
  SetTargetLateralOffset(engine::Random::Range(-RandomLateralOffsetRange, RandomLateralOffsetRange));
  EnableCarAcceleration();
}

void AICarActor::OnRaceStarted() {
  isFinished = false;
  SetRandomLateralOffsetAndAccelerate();
}

void AICarActor::OnCarFinished(CarActor* car) {
  // The event reports whichever car finished, so those about other cars are ignored.
  if (car != this) return;
  // Set before the module check, so the car counts as finished even without one. It also keeps
  // ProcessSpeedTuning from overwriting the limits set below on the next frame.
  isFinished = true;
  CarMovementModule* module = MovementModule();
  if (module == nullptr) return;
  module->StopAcceleration();
  module->SetMaxSpeedKMPerHour(-1.0f);
  module->SetMinSpeedKMPerHour(-1.0f);
  const GlobalGameParameters& global = The::GlobalGameParameters();
  stoppingAnimation.Start(*module, global.CarStoppingAfterFinishTimeRange.Random(), global.CarStoppingAfterFinishCurve,
                          framework::EUpdateLayer::Gameplay);
}

void AICarActor::ConfigureAIProfile(const AICarProfile& profile) {
  // Only the address is kept, so the profile must outlive its use by this car.
  aiProfile = &profile;
  // The boosts are drawn once per call and then held, so bots sharing a profile can still differ
  // in speed.
  speedTuning.maxSpeedBoostPercentAtTheStart = profile.maxSpeedBoostPercentRangeAtTheStart.Random();
  speedTuning.maxSpeedBoostPercentAtTheEnd = profile.maxSpeedBoostPercentRangeAtTheEnd.Random();
  speedTuning.maxSpeedBoostChangingOverCourseOfTheTrack = profile.maxSpeedBoostChangeOverCourseOfTheTrack;
  auto* parameters = engine::ResourceStore::Current().LoadData<CarMovementParameters>(profile.movementParameters);
  if (parameters == nullptr) {
    engine::Log::Error(engine::Format("Can't load CarMovementParameters \"{0}\"", profile.movementParameters));
    // The boosts drawn above stay in force; only the movement parameters are left as they were.
    return;
  }
  SetMovementParameters(parameters);
}

void AICarActor::UpdateObject(float deltaTime) {
  CarActor::UpdateObject(deltaTime);
  // While the car waits to respawn the rebuild timer stands still too, since it advances inside
  // ProcessAI.
  if (!IsRespawning()) ProcessAI(deltaTime);
}

CarRaceProgress AICarActor::ProgressOf(const CarActor& car) {
  CarRaceProgress progress;
  if (s_RaceProgressSource != nullptr && s_RaceProgressSource->TryGetRaceProgress(car, progress)) return progress;
  progress.totalDistanceTravelled = car.DistanceFromStart();
  // Without a usable record the share of the race is taken from the place on the track: 250 on a
  // length of 1000 gives 0.25. The length test prevents a division by zero. Fields not set here
  // keep their defaults.
  if (const RoadSlicesMap* map = car.GetRoadSlicesMap(); map != nullptr && map->TrackLength() > 0.0f)
    progress.racePercentCompleted = Mathf::Clamp01(car.DistanceFromStart() / map->TrackLength());
  return progress;
}

CarRaceProgress AICarActor::OwnProgress() const { return ProgressOf(*this); }

// Positive for a place in front of the car and negative for one behind it; FollowTrajectory relies
// on the sign to tell which points are passed.
float AICarActor::SignedDistanceAhead(float distanceFromStart) const {
  return SignedTrackDistance(distanceFromStart, DistanceFromStart());
}

void AICarActor::ProcessAI(float deltaTime) {
  if (!isFinished) ProcessSpeedTuning();
  // Runs before the rebuild, so the result tells whether the car was still steering for a point of
  // the old path this frame.
  const bool aimedAtPoint = FollowTrajectory();
  ClampSpeedByDistanceToObstacle();
  movementTrajectoryRebuildIntervalTimer += deltaTime;
  AITrajectoryRebuildLimiter& limiter = AITrajectoryRebuildLimiter::Instance();
  limiter.RequestRebuildsLimitReset();
  // The timer is reset only inside RebuildTrajectory, so a car the limiter turns away asks again
  // on the next frame instead of waiting a whole interval.
  if (movementTrajectoryRebuildIntervalTimer >= The::AIParameters().ObstaclesDetectionTimeInterval &&
      limiter.IsTrajectoryCanBeRebuilded(InstanceID()))
    RebuildTrajectory(aimedAtPoint);
}

void AICarActor::ProcessSpeedTuning() {
  CarMovementModule* module = MovementModule();
  if (module == nullptr) return;
  const PlayerCarActor* player = PlayerCarActor::Current();
  // Without a player these default limits are applied as they are.
  AISpeedLimits limits;
  if (player != nullptr) {
    const CarRaceProgress own = OwnProgress();
    const CarRaceProgress playerProgress = ProgressOf(*player);
    const RoadSample& road = LastFrameRoadSample();
    const RoadSlicesMap* map = GetRoadSlicesMap();
    AISpeedTuningInput input;
    // Without race records the short way along the track stands in for the total distances.
    input.distanceToPlayer = s_RaceProgressSource != nullptr
                                 ? playerProgress.totalDistanceTravelled - own.totalDistanceTravelled
                                 : SignedDistanceAhead(player->DistanceFromStart());
    input.racePercent = own.racePercentCompleted;
    input.playerSpeedKmPerHour = player->SpeedInKmPerHour();
    input.isPlayerRespawning = player->IsRespawning();
    input.isSameLap = own.lapsCompleted == playerProgress.lapsCompleted;
    input.isOnLastLap = own.isOnLastLap;
    input.isAboveRoad = IsAboveRoad();
    // Each dot product is the cosine of the angle between the car's axis and the road's: 1 when
    // they agree, 0 at a right angle. Both the up and the forward axis must reach their threshold.
    input.isAlignedWithRoad =
        engine::Vector3::Dot(transform().up(), road.upwards) >=
            AISpeedTuning::MinCarToRoadUpwardDirectionDotValueForMinSpeedClamping &&
        engine::Vector3::Dot(transform().forward(), road.forward) >=
            AISpeedTuning::MinCarToRoadForwardDirectionDotValueForMinSpeedClamping;
    input.isTrackLooped = map != nullptr && map->IsLooped();
    input.trackLength = map != nullptr ? map->TrackLength() : 0.0f;
    input.ownDistanceFromStart = DistanceFromStart();
    input.playerDistanceFromStart = player->DistanceFromStart();
    input.carMaxSpeedKmPerHour = MaxSpeed();
    limits = AISpeedTuning::Process(The::AIParameters(), speedTuning, input);
  }
  // Written on each call, also without a player, so a boost from an earlier frame does not linger.
  module->SetMaxSpeedKMPerHour(limits.maxSpeedKmPerHourOverride);
  module->SetMinSpeedKMPerHour(limits.minSpeedKmPerHour);
}

bool AICarActor::FollowTrajectory() {
  const bool hadPoints = !movementTrajectory.empty();
  size_t passed = 0;
  // Stops at the first point still ahead: for a car at 100 with points at 90, 98 and 110, two are
  // dropped and 110 becomes the target.
  while (passed < movementTrajectory.size() && SignedDistanceAhead(movementTrajectory[passed].distanceFromStart) < 0.0f)
    ++passed;
  movementTrajectory.erase(movementTrajectory.begin(), movementTrajectory.begin() + static_cast<long>(passed));
  if (movementTrajectory.empty()) {
    // Reported only on the frame in which the list runs empty; otherwise a car without a path
    // would draw a new random offset each frame.
    if (hadPoints) OnMovementByTrajectoryCompleted();
    return false;
  }
  const CarMovementTrajectoryPoint& point = movementTrajectory.front();
  SetTargetLateralOffset(point.lateralOffset);
  if (point.isNearLethalObstacle) {
    const AIParameters& parameters = The::AIParameters();
    // The distance to the point is turned into a fraction of one range, and that fraction picks
    // the offset from the other. With a distance range of 10 to 30 and an offset range of 4 to 8,
    // a distance of 20 gives 0.5 and an offset of 6.
    targetPointOffsetOverride = parameters.TargetPointOffsetOverDistanceToObstacleRange.Lerp(
        parameters.DistanceToObstacleForTargetPointOffsetRange.GetInverseLerpValue(
            SignedDistanceAhead(point.distanceFromStart)));
    isTargetPointOffsetOverrided = true;
  } else {
    // Returns to the normal offset as soon as the next point is no longer near a lethal obstacle.
    isTargetPointOffsetOverrided = false;
  }
  return true;
}

void AICarActor::OnMovementByTrajectoryCompleted() {
  isTargetPointOffsetOverrided = false;
  SetRandomLateralOffsetAndAccelerate();
}

void AICarActor::RebuildTrajectory(bool aimedAtPoint) {
  movementTrajectoryRebuildIntervalTimer = 0.0f;
  const CarBody* body = GetCarBody();
  // A car without a body or bounds passes 0 as its bounds id.
  const int boundsID = body != nullptr && body->CarObstacleBounds ? body->CarObstacleBounds->instanceId() : 0;
  ObstacleAvoidanceTrajectoryBuilder::BuildTrajectoryAroundObstacles(InstanceID(), boundsID, LateralOffset(),
                                                                    DistanceFromStart(), SpeedInKmPerHour(),
                                                                    CarBounds(), movementTrajectory);
  // If the rebuild removed the path the car was following, its end must be reported here: on the
  // next frame FollowTrajectory finds the list already empty and stays silent. Without the
  // aimedAtPoint test, each rebuild on a clear road would change the lateral offset.
  if (aimedAtPoint && movementTrajectory.empty()) OnMovementByTrajectoryCompleted();
}

void AICarActor::ClampSpeedByDistanceToObstacle() {
  const AIParameters& parameters = The::AIParameters();
  // Only lethal obstacles are requested, and none beyond the far end of the clamping range, where
  // the speed is not limited.
  const int count = RaceTrackObstaclesRegister::Instance().GetNextObstaclesInFrontOfObjectNonAlloc(
      DistanceFromStart(), parameters.DistanceToObstacleForSpeedClampingRange.max, obstaclesInFrontBuffer,
      EObstaclesRequestFlags::Lethal);
  const float halfWidth = CarBounds().extents.x;
  const float center = LateralOffset();
  for (int i = 0; i < count; ++i) {
    ObstacleBounds& obstacle = *obstaclesInFrontBuffer[static_cast<size_t>(i)];
    const float left = obstacle.LeftSideLateraloffset();
    const float right = obstacle.RightSideLateralOffset();
    const auto within = [left, right](float offset) { return offset >= left && offset <= right; };
    // The obstacle is in the way when the car's centre or either side falls between its edges. For
    // an obstacle from -1 to 1 and a car at 1.5 with half width 0.9, the left side at 0.6 is
    // inside.
    if (!within(center) && !within(center - halfWidth) && !within(center + halfWidth)) continue;
    const float obstacleDistance = obstacle.DistanceFromRaceTrackStart();
    if (!CheckAngleBetweenCarVelocityAndPointInObstacle(obstacleDistance)) continue;
    const float nearness =
        parameters.DistanceToObstacleForSpeedClampingRange.GetInverseLerpValue(SignedDistanceAhead(obstacleDistance));
    // The curve shapes how the permitted speed changes with distance, and its result picks a speed
    // from the range.
    const float cap = parameters.MaxSpeedInKMPerHourByDistanceToObstacleRange.Lerp(
        parameters.MaxSpeedChangeOverDistanceToObstacleCurve.Evaluate(nearness));
    if (cap < SpeedInKmPerHour()) {
      StartStopping();
      // Leaves at once, because the call at the end of the method would switch acceleration back
      // on.
      return;
    }
    // The first obstacle that passes both tests settles the matter, even when the car is slow
    // enough for it; later ones are not looked at.
    break;
  }
  // Reached when nothing calls for braking, so a car that had been stopping for an obstacle picks
  // up speed again.
  EnableCarAcceleration();
}

bool AICarActor::CheckAngleBetweenCarVelocityAndPointInObstacle(float obstacleDistanceFromStart) const {
  const RoadSlicesMap* map = GetRoadSlicesMap();
  const engine::Rigidbody* body = m_Rigidbody.get();
  if (map == nullptr || body == nullptr) return false;
  const RoadSliceNative slice = map->EvaluateByDistance(obstacleDistanceFromStart);
  // Turns the velocity into the frame of the road slice at the obstacle, so on a bend the
  // direction is judged by the road there and not where the car is now.
  engine::Vector3 velocity = slice.TRSMatrixInverse().MultiplyVector(body->velocity());
  // Only the heading across the road surface matters, so rising or falling does not widen the
  // angle.
  velocity.y = 0.0f;
  // A car that is not moving has no direction to compare, and it is not held back by the obstacle.
  if (velocity.SqrMagnitude() <= 0.0f) return false;
  // At or above this angle the car is moving across the road rather than along it, and the caller
  // skips the obstacle.
  return engine::Vector3::Angle(engine::Vector3::forward, velocity) <
         The::AIParameters().MinVelocityVectorAngleDeviationToSkipSpeedClamping;
}

}  // namespace game
