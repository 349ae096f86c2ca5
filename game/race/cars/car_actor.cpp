/*
 * Drives one car along the track, from placement through the physics steps to crash and respawn.
 * Setup projects the car onto the road and prepares the crash detector and movement module;
 * EnableCarAcceleration then releases the body and joins the physics layer. Each step,
 * UpdateObject finds the car's place on the track, moves the steering target, samples the road
 * under the wheels, runs the movement module and checks for a crash. A crash goes through
 * TriggerRespawn to Respawn, at once or after a timer, and m_IsRespawning blocks driving and
 * further crashes in between. The track distance, current slice and lateral offsets are shared by
 * these steps and must describe the same position.
 */
#include "game/race/cars/car_actor.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "framework/timers/base_timer.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_physics_queries.h"
#include "game/race/cars/car_respawn_position_calculation_utility.h"
#include "game/race/cars/movement/car_lateral_offset_limits.h"
#include "game/race/cars/movement/car_road_gravity.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "game/race/track/road_slices_map.h"

namespace game {
namespace {

bool IsFinite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CarActor::~CarActor() = default;

void CarActor::OnCreate() {
  m_CarInstanceID = gameObject().instanceId();
  // Made once and restarted by every delayed respawn, so a crash mid-race allocates nothing.
  engine::Ref<CarActor> self(this);
  // The callback holds a Ref and tests it before use, because TriggerRespawn hands the updater
  // shared ownership of the timer, which can therefore outlast the car.
  respawnTimer = std::make_shared<framework::BaseTimer>(0.0f, false, framework::BaseTimer::Action([self] {
    if (CarActor* car = self.get()) car->Respawn();
  }), false);
}

void CarActor::OnEnable() {
  The::EventManager().LevelCleared.Subscribe({this, &CarActor::OnLevelCleared});
  The::EventManager().CarFinished.Subscribe({this, &CarActor::OnFinished});
}

void CarActor::OnDisable() {
  // Drops a pending respawn. m_IsRespawning stays set in that case until Setup or Respawn clears
  // it.
  if (respawnTimer) respawnTimer->Stop();
  The::EventManager().LevelCleared.Unsubscribe({this, &CarActor::OnLevelCleared});
  The::EventManager().CarFinished.Unsubscribe({this, &CarActor::OnFinished});
  LeavePhysicsLayer();
}

void CarActor::OnDestroy() {
  if (movementModule) movementModule->Dispose();
  movementModule.reset();
}

void CarActor::OnLevelCleared() { LeavePhysicsLayer(); }

// Past the line a crash would put the car back behind it (the player's car), or be raised again
// every step by a car that refuses the respawn (a finished bot).
void CarActor::OnFinished(CarActor* car) {
  if (car == this && carCrashEventDetector) carCrashEventDetector->Silence();
}

// Reached from both OnLevelCleared and OnDisable, possibly before EnableCarAcceleration has ever
// added the car, hence the registration test.
void CarActor::LeavePhysicsLayer() {
  if (isRegistered) framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Physics);
}

void CarActor::SetExplosionActive(bool active) {
  if (engine::GameObject* explosion = carExplosionVFX.get()) explosion->SetActive(active);
}

void CarActor::Setup(const engine::Vector3& position, const engine::Quaternion& rotation,
                     const RoadSlicesMap& roadSlicesMap) {
  // Only the address is kept, so the map must outlive the car's use of it.
  this->roadSlicesMap = &roadSlicesMap;
  carCrashEventDetector = std::make_unique<CarCrashEventDetector>(*this, m_Rigidbody.get(), &roadSlicesMap);
  lateralOffsetSmoothingVelocity = 0.0f;
  targetPositionCurrentLateralOffsetValue = 0.0f;
  targetPositionTargetLateralOffset = 0.0f;

  // The slice, distance and offsets have to be set before PositionOnRoadSurface runs below, since
  // it looks up the road from them and not from the position it is given.
  currentPositionRoadSlice = roadSlicesMap.Project(position);
  m_IsRespawning = false;
  m_IsAboveRoad = true;
  m_DistanceFromStart = currentPositionRoadSlice.distanceFromStart;
  positionOfLastRoadSliceCalculation = position;
  SetLateralOffsets(currentPositionRoadSlice.TRSMatrixInverse().MultiplyPoint3x4(position).x);

  engine::Rigidbody& body = m_Rigidbody.Checked();
  body.SetIsKinematic(true);
  body.SetUseGravity(false);

  // The car's origin sits on the tyre contact plane, so the surface point is the pose; the lift
  // by the first wheel is kept for templates whose wheels say otherwise, and the body's position
  // (which moves the transform with it) ends on the surface point.
  float lift = 0.0f;
  if (!wheelColliders.empty() && wheelColliders[0]) {
    const engine::WheelCollider& wheel = *wheelColliders[0];
    // A wheel of radius 0.35 whose centre is 0.35 above the origin gives a lift of 0; a centre at
    // 0.30 would give 0.05.
    lift = wheel.radius() - transform().InverseTransformPoint(wheel.transform().position()).y;
  }
  engine::Vector3 placedPosition = position;
  engine::Quaternion placedRotation = rotation;
  PositionOnRoadSurface(placedPosition, placedRotation);
  transform().SetPositionAndRotation(placedPosition + placedRotation * engine::Vector3{0.0f, lift, 0.0f}, placedRotation);
  body.SetPosition(placedPosition);
  body.SetRotation(placedRotation);

  if (engine::Transform* center = centerOfMass.get()) body.SetCenterOfMass(transform().InverseTransformPoint(center->position()));

  // Seeds the road sample from the slice's centre line until the first step replaces it with what
  // the wheels find.
  m_LastFrameFrameRoadSample = {currentPositionRoadSlice.CenterPointPosition(), currentPositionRoadSlice.Normal(),
                                currentPositionRoadSlice.Forward()};

  if (movementModule) {
    // A repeated Setup keeps the module and only resets it. A new rigidbody or new parameters
    // reach an existing module through RecreateRigidBody and SetMovementParameters.
    movementModule->Reset();
  } else {
    movementBody.SetRigidbody(m_Rigidbody);
    movementWheels.Set(wheelColliders, driveWheels, turnWheels);
    movementModule =
        std::make_unique<CarMovementModule>(movementBody, carBounds, movementParameters, movementWheels.wheelSet());
  }

  if (!m_CarBody) m_CarBody = GetComponentInChildren<CarBody>(true);
  SetExplosionActive(false);
  gameObject().SetActive(true);
  body.SetIsKinematic(false);
  // The body leaves Setup kinematic, so forces do not move it until EnableCarAcceleration makes it
  // dynamic.
  body.SetIsKinematic(true);
}

// Makes the actual, smoothed and wanted offsets equal, so a freshly placed car has no leftover
// sideways move to finish.
void CarActor::SetLateralOffsets(float lateralOffset) {
  m_LateralOffset = lateralOffset;
  targetPositionCurrentLateralOffsetValue = lateralOffset;
  targetPositionTargetLateralOffset = lateralOffset;
}

// The order matters: the target point needs the new track distance, and the module needs the road
// frame and the wheel contact result of this same step.
void CarActor::UpdateObject(float deltaTime) {
  engine::Rigidbody& body = m_Rigidbody.Checked();
  if (m_IsRespawning) {
    // While waiting to respawn the car is left to plain engine gravity. Returning here also keeps
    // m_DistanceFromStart at the crash distance that Respawn will read.
    body.SetUseGravity(true);
    return;
  }
  if (roadSlicesMap == nullptr || !movementModule) return;

  const engine::Vector3 bodyPosition = body.position();
  LocateOnTrack(bodyPosition);

  movementModule->SetTargetPosition(CalculateTargetPoint(deltaTime));

  m_LateralOffset = currentPositionRoadSlice.TRSMatrixInverse().MultiplyPoint3x4(bodyPosition).x;
  // The slice's own surface point and normal set the ray direction for the wheels and remain the
  // result when no wheel hits the road.
  const RoadSlicePoint slicePoint = currentPositionRoadSlice.GetRoadSlicePointByLateralOffset(m_LateralOffset);
  engine::Vector3 roadPoint = slicePoint.position;
  engine::Vector3 roadNormal = slicePoint.normal;
  SampleRoadUnderWheels(roadPoint, roadNormal);

  // Right (1,0,0) crossed with a normal of (0,1,0) gives forward (0,0,1). The result is normalized
  // because a mean of several wheel normals can be shorter than one.
  const engine::Vector3 forward = engine::Vector3::Cross(currentPositionRoadSlice.Right(), roadNormal).Normalized();
  m_LastFrameFrameRoadSample = {roadPoint, roadNormal, forward};
  // The module builds the road frame once; the height and the crash detection read it from there.
  movementModule->SetRoadSurfaceData(roadPoint, forward, roadNormal);
  const engine::Matrix4x4& worldToRoad = movementModule->RoadSurfaceTRSMatrixInverse();
  m_HeightAboveRoad = worldToRoad.MultiplyPoint3x4(transform().position()).y;

  const float normalizedLateralOffset = CarLateralOffsetLimits::NormalizedLateralOffset(
      m_LateralOffset, currentPositionRoadSlice.width, carBounds.extents.x);
  movementModule->Update(normalizedLateralOffset, m_LateralOffset, targetPositionCurrentLateralOffsetValue,
                         m_IsAboveRoad);

  // Exactly one kind of gravity is chosen: the engine's when too few wheels are over the road,
  // otherwise the acceleration computed from the road normal and speed.
  body.SetUseGravity(!m_IsAboveRoad);
  if (m_IsAboveRoad) {
    const engine::Vector3 gravity = CarRoadGravity::Acceleration(
        roadNormal, engine::Physics::gravity().Magnitude(), movementModule->SpeedKmPerHour(), The::GlobalGameParameters());
    // A NaN or infinite acceleration is skipped for this step rather than passed into the physics
    // body.
    if (IsFinite(gravity)) body.AddForce(gravity, engine::ForceMode::Acceleration);
  }

  The::EventManager().CarPositionChanged.Invoke(this);

  if (carCrashEventDetector && carCrashEventDetector->Process(roadNormal, worldToRoad, currentPositionRoadSlice.width)) {
    // Listeners run before TriggerRespawn, which replaces m_DistanceFromStart with the crash
    // point, so they still see the distance of this step.
    The::EventManager().CarCrashDetected.Invoke(this, carCrashEventDetector->LastCarCrashData());
    The::EventManager().CarDead.Invoke(this);
    TriggerRespawn(carCrashEventDetector->CrashPointDistanceFromStart(), RespawnDelayOnCrash());
  }
}

// Does a full projection only after the car has moved far enough from the last projected position;
// in between, it advances the distance by the car's forward offset within the current slice. The
// reference position changes only on a projection, so small steps add up until they trigger one.
void CarActor::LocateOnTrack(const engine::Vector3& bodyPosition) {
  const RoadSlicesMap& map = *roadSlicesMap;
  if ((bodyPosition - positionOfLastRoadSliceCalculation).SqrMagnitude() > MinPositionDiffSQRToReProjectRoadSlice) {
    positionOfLastRoadSliceCalculation = bodyPosition;
    currentPositionRoadSlice = map.Project(bodyPosition, roadSliceCursor);
  } else {
    const engine::Vector3 local = currentPositionRoadSlice.TRSMatrixInverse().MultiplyPoint3x4(bodyPosition);
    // Adding local.z is valid only while m_DistanceFromStart belongs to currentPositionRoadSlice,
    // which is why the two are updated together.
    currentPositionRoadSlice = map.EvaluateByDistance(m_DistanceFromStart + local.z);
  }
  m_DistanceFromStart = currentPositionRoadSlice.distanceFromStart;
}

// Uses the road width at the target point ahead as well as the width here. Without a map the limit
// is 0, which makes the callers clamp to the centre line.
float CarActor::GetMaxLateralOffsetAllowed() const {
  if (roadSlicesMap == nullptr) return 0.0f;
  return MaxLateralOffsetAllowed(roadSlicesMap->SpanByDistance(m_DistanceFromStart + TargetPositionOffset()).Width());
}

float CarActor::MaxLateralOffsetAllowed(float aheadWidth) const {
  return CarLateralOffsetLimits::MaxLateralOffsetAllowed(currentPositionRoadSlice.width, aheadWidth, carBounds.extents.x);
}

engine::Vector3 CarActor::CalculateTargetPoint(float deltaTime) {
  // The slice ahead gives the allowed range and the target point; only those parts are evaluated.
  const RoadSliceSpan ahead = roadSlicesMap->SpanByDistance(m_DistanceFromStart + TargetPositionOffset());
  const float allowed = MaxLateralOffsetAllowed(ahead.Width());
  // Clamped again on every step because the limit follows the road width: an offset accepted on a
  // wide stretch can be too large on the next one.
  targetPositionTargetLateralOffset = engine::Mathf::Clamp(targetPositionTargetLateralOffset, -allowed, allowed);
  targetPositionCurrentLateralOffsetValue =
      engine::Mathf::Clamp(targetPositionCurrentLateralOffsetValue, -allowed, allowed);
  // lateralOffsetSmoothingVelocity carries the smoothing speed from one step to the next; Setup
  // and Respawn zero it so an old swerve does not continue.
  targetPositionCurrentLateralOffsetValue = engine::Mathf::SmoothDamp(
      targetPositionCurrentLateralOffsetValue, targetPositionTargetLateralOffset, lateralOffsetSmoothingVelocity,
      TargetPositionLateralOffsetChangeSmoothingTime(), TargetPositionLateralOffsetChangeSmoothingMaxSpeed(), deltaTime);

  const engine::Vector3 point = ahead.PointByLateralOffset(targetPositionCurrentLateralOffsetValue).position;
  const engine::Vector3 normal = ahead.Normal();
  engine::RaycastHit hit;
  // The ray starts above the slice's point and goes down along its normal to find the real road
  // collider. On a miss the computed slice point is used instead.
  if (CarPhysicsQueries::Current().Raycast(point + normal * RaycastToRoadForTargetPointCalculationVerticalOffset,
                                           -normal, RaycastToRoadForTargetPointCalculationLength,
                                           RaycastMasksAndLayers::RoadLayerMask(), hit))
    return hit.point;
  return point;
}

// Averages the road hits under the wheels into the two arguments, which come in as the slice's
// values and are left alone when no wheel hits.
void CarActor::SampleRoadUnderWheels(engine::Vector3& roadPoint, engine::Vector3& roadNormal) {
  const uint32_t mask = RaycastMasksAndLayers::RoadLayerMask();
  const engine::Vector3 down = -roadNormal;
  engine::Vector3 pointSum;
  engine::Vector3 normalSum;
  int hits = 0;
  for (const engine::Ref<engine::WheelCollider>& wheel : wheelColliders) {
    if (!wheel) continue;
    engine::RaycastHit hit;
    const engine::Vector3 origin = wheel->transform().position() + roadNormal * WheelRaycastStartOffset;
    if (!CarPhysicsQueries::Current().RaycastUnderWheel(*wheel, origin, down, WheelToRoadRaycastMaxDistance, mask, hit))
      continue;
    pointSum += hit.point;
    normalSum += hit.normal;
    ++hits;
  }
  // At least three wheels must find road. With two over the edge the car counts as off the road,
  // though the two remaining hits still supply the averaged point and normal.
  m_IsAboveRoad = hits > 2;
  if (hits == 0) return;
  roadPoint = pointSum / static_cast<float>(hits);
  roadNormal = normalSum / static_cast<float>(hits);
}

// Fits the pose to the road under the whole footprint: the wheels' sampled normals give the tilt
// and their contact points the position. Both arguments are written only at the end, so each early
// return leaves the given pose untouched.
void CarActor::PositionOnRoadSurface(engine::Vector3& position, engine::Quaternion& rotation) const {
  if (roadSlicesMap == nullptr || wheelColliders.empty()) return;
  const RoadSlicesMap& map = *roadSlicesMap;
  const RoadSliceNative slice = map.EvaluateByDistance(m_DistanceFromStart);
  const engine::Vector3 normal = slice.GetRoadSlicePointByLateralOffset(targetPositionCurrentLateralOffsetValue).normal;
  // This tilt serves only to lay out the wheel positions; the final rotation below is computed
  // again from the rotation passed in.
  const engine::Quaternion tilted = engine::Quaternion::FromToRotation(rotation * engine::Vector3::up, normal) * rotation;
  const engine::Matrix4x4 carMatrix = engine::Matrix4x4::TRS(position, tilted, engine::Vector3::one);
  const engine::Matrix4x4 roadRotationInverse =
      engine::Matrix4x4::TRS(engine::Vector3::zero, engine::Quaternion::LookRotation(slice.Forward(), slice.Normal()),
                             engine::Vector3::one)
          .Inverse();
  const uint32_t mask = RaycastMasksAndLayers::RoadLayerMask();
  engine::Vector3 normalSum;
  engine::Vector3 contactSum;
  int wheels = 0;
  for (const engine::Ref<engine::WheelCollider>& wheel : wheelColliders) {
    if (!wheel) continue;
    engine::Vector3 local = transform().InverseTransformPoint(wheel->transform().position());
    // Drops the wheel centre to the height of the car's origin, so the averaged contacts describe
    // the origin and not the hubs.
    local.y = 0.0f;
    const engine::Vector3 inRoad = roadRotationInverse.MultiplyVector(tilted * local);
    // In road axes z runs along the track and x across it. At distance 200 and offset 1, a wheel
    // at x 0.8 and z 1.3 is looked up at distance 201.3 and offset 1.8.
    const RoadSlicePoint point =
        map.EvaluateRoadSlicePoint(m_DistanceFromStart + inRoad.z, inRoad.x + targetPositionCurrentLateralOffsetValue);
    normalSum += point.normal;
    const engine::Vector3 base = carMatrix.MultiplyPoint3x4(local);
    engine::RaycastHit hit;
    const bool found = CarPhysicsQueries::Current().Raycast(base + point.normal * RoadSurfacePlacementRaycastStartOffset,
                                                            -point.normal, RoadSurfacePlacementRaycastLength, mask, hit);
    // A wheel whose ray misses contributes its untouched base point, so the average still covers
    // the wheels evenly.
    contactSum += found ? hit.point : base;
    ++wheels;
  }
  if (wheels == 0) return;
  const engine::Vector3 meanNormal = (normalSum / static_cast<float>(wheels)).Normalized();
  // Normals that cancel out give no direction to tilt towards.
  if (meanNormal == engine::Vector3::zero) return;
  rotation = engine::Quaternion::FromToRotation(rotation * engine::Vector3::up, meanNormal) * rotation;
  position = contactSum / static_cast<float>(wheels);
}

void CarActor::EnableCarAcceleration() {
  if (m_IsRespawning) return;
  // Releasing the body does not depend on the conditions below: it becomes dynamic even if the car
  // is already accelerating or CanAccelerate refuses.
  if (engine::Rigidbody* body = m_Rigidbody.get(); body != nullptr && body->isKinematic()) {
    body->SetIsKinematic(false);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  }
  if (movementModule && !movementModule->IsAccelerating() && CanAccelerate()) {
    movementModule->StartAccelerating();
    framework::AddToUpdate(*this, framework::EUpdateLayer::Physics);
  }
}

// Ends acceleration only. The car stays in the physics layer, so UpdateObject goes on steering it
// and checking for crashes.
void CarActor::StartStopping() {
  if (movementModule) movementModule->StopAcceleration();
}

// Sets where the car should go; the smoothed offset is only clamped here and then glides towards
// the target in CalculateTargetPoint.
void CarActor::SetTargetLateralOffset(float lateralOffset) {
  const float allowed = GetMaxLateralOffsetAllowed();
  targetPositionTargetLateralOffset = engine::Mathf::Clamp(lateralOffset, -allowed, allowed);
  targetPositionCurrentLateralOffsetValue =
      engine::Mathf::Clamp(targetPositionCurrentLateralOffsetValue, -allowed, allowed);
}

void CarActor::ChangeLaterOffsetByAmountAndEnableAcceleration(float laterOffsetChangeAmountInUnits) {
  if (m_IsRespawning) return;
  const float allowed = GetMaxLateralOffsetAllowed();
  targetPositionTargetLateralOffset =
      engine::Mathf::Clamp(targetPositionTargetLateralOffset + laterOffsetChangeAmountInUnits, -allowed, allowed);
  EnableCarAcceleration();
}

// The change is a fraction of the allowed offset. With 4 allowed, an amount of 0.5 moves the
// target by 2, and from a target of 3 the result 5 is clamped to 4.
void CarActor::ChangeLateralOffsetAndEnableAcceleration(float normalizedLateralOffsetChangeAmount) {
  if (m_IsRespawning) return;
  const float allowed = GetMaxLateralOffsetAllowed();
  targetPositionTargetLateralOffset = engine::Mathf::Clamp(
      targetPositionTargetLateralOffset + allowed * normalizedLateralOffsetChangeAmount, -allowed, allowed);
  targetPositionCurrentLateralOffsetValue =
      engine::Mathf::Clamp(targetPositionCurrentLateralOffsetValue, -allowed, allowed);
  EnableCarAcceleration();
}

void CarActor::OnCollidedWithObstacle() {
  // A car whose crash detection went quiet (a finished bot) would not respawn from the hit either.
  if (m_IsRespawning || (carCrashEventDetector && carCrashEventDetector->IsSilenced())) return;
  const CarCrashData data(transform().position(), m_DistanceFromStart, ECarCrashReason::ObstacleCollision);
  The::EventManager().CarCollidedWithObstacle.Invoke(this, data);
  if (engine::GameObject* explosion = carExplosionVFX.get()) {
    // Stays active through the delay; Respawn switches it off.
    explosion->SetActive(true);
    if (auto* particles = explosion->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  The::EventManager().CarDead.Invoke(this);
  TriggerRespawn(m_DistanceFromStart, RespawnDelayOnCrash());
}

void CarActor::OnCollidedWithCar() {
  if (m_IsRespawning) return;
  if (framework::SoundManager* sound = The::SoundManager()) sound->PlaySoundByClipPath(carCollisionSound);
}

// The first cause wins: calls made while a respawn is pending are ignored. With no delay the whole
// respawn runs inside this call; otherwise the timer created in OnCreate is started, so OnCreate
// must have run.
void CarActor::TriggerRespawn(float distanceFromStart, float respawnDelay) {
  if (m_IsRespawning) return;
  m_IsRespawning = true;
  if (movementModule) movementModule->StopAcceleration();
  m_DistanceFromStart = distanceFromStart;
  if (respawnDelay <= 0.0f) {
    Respawn();
    return;
  }
  respawnTimer->Start(respawnDelay);
  framework::GetUpdater(framework::EUpdateLayer::Gameplay).AddToUpdate(std::shared_ptr<framework::IUpdatable>(respawnTimer));
}

void CarActor::Respawn() {
  m_IsRespawning = false;
  // Stops a timer that may still be pending when Respawn is reached without it, so the car is not
  // respawned a second time.
  if (respawnTimer) respawnTimer->Stop();
  m_IsAboveRoad = true;
  SetExplosionActive(false);
  lateralOffsetSmoothingVelocity = 0.0f;
  if (roadSlicesMap == nullptr) return;
  const RoadSlicesMap& map = *roadSlicesMap;

  const float distance = ValidateDistanceFromStartOnRespawn(m_DistanceFromStart);
  engine::Vector3 point = transform().position();
  engine::Quaternion rotation = transform().rotation();
  CarRespawnPositionCalculationUtility::ResolveRespawnPoint(
      map, m_CarInstanceID, distance, The::GlobalGameParameters().CarRollbackDistanceAfterCrash, carBounds, point,
      rotation);
  // The first projection supplies the distance and offsets that PositionOnRoadSurface reads. That
  // call moves the point, so it is projected again below to make the stored slice match the final
  // pose.
  const RoadSliceNative slice = map.Project(point);
  m_DistanceFromStart = slice.distanceFromStart;
  SetLateralOffsets(slice.TRSMatrixInverse().MultiplyPoint3x4(point).x);
  PositionOnRoadSurface(point, rotation);
  currentPositionRoadSlice = map.Project(point);
  m_DistanceFromStart = currentPositionRoadSlice.distanceFromStart;
  positionOfLastRoadSliceCalculation = point;
  transform().SetPositionAndRotation(point, rotation);
  if (movementModule) movementModule->Reset();
  if (carCrashEventDetector) carCrashEventDetector->Reset();
  if (engine::Rigidbody* body = m_Rigidbody.get()) {
    body->SetPosition(point);
    body->SetRotation(rotation);
    // Clears the motion left from the crash and the fall, which would otherwise carry the car away
    // from its new place.
    body->SetVelocity(engine::Vector3::zero);
    body->SetAngularVelocity(engine::Vector3::zero);
  }
  The::EventManager().CarRespawned.Invoke(this);
  OnRespawned();
}

void CarActor::SetMovementParameters(CarMovementParameters* parameters) {
  // Stored as well as forwarded, because the module may not exist yet; Setup passes the stored
  // value when it creates one.
  movementParameters = parameters;
  if (movementModule) movementModule->SetMovementParameters(parameters);
}

void CarActor::RecreateRigidBody() {
  engine::Rigidbody& body = m_Rigidbody.Checked();
  body.RebuildColliders();
  // The body is kinematic again afterwards, and the next EnableCarAcceleration outside a respawn
  // releases it.
  body.SetIsKinematic(true);
  movementBody.SetRigidbody(m_Rigidbody);
  if (movementModule) movementModule->SetRigidBody(movementBody);
}

void CarActor::SetCenterOfMass(engine::Transform* center) {
  if (center == nullptr) return;
  // Remembered so that a later Setup applies the same centre again; the body takes it in the car's
  // local space.
  centerOfMass = center;
  if (engine::Rigidbody* body = m_Rigidbody.get()) body->SetCenterOfMass(transform().InverseTransformPoint(center->position()));
}

void CarActor::ApplyRepulsionOnCollisionWithObstacle() {
  if (!movementModule) return;
  const GlobalGameParameters& parameters = The::GlobalGameParameters();
  // The car's speed, as a fraction of the configured range, selects the strength of the push back.
  const float t = parameters.CarSpeedRangeForObstacleRepulsionForce.GetInverseLerpValue(movementModule->SpeedKmPerHour());
  movementModule->StopAndPushBack(parameters.ObstalceRepulsionForceOverCarSpeed.Lerp(t),
                                  parameters.ObstalceRepulsionForceMode, parameters.ObstacleRepulsionEffectTime);
}

engine::Vector3 CarActor::CalculateNormalForWheelsAxis(engine::Vector3 leftWheelPosition,
                                                       engine::Vector3 rightWheelPosition,
                                                       const engine::Matrix4x4& carTRSMatrix) {
  const engine::Vector3 axle = (leftWheelPosition - rightWheelPosition).Normalized();
  const engine::Vector3 local = carTRSMatrix.Inverse().MultiplyVector(axle);
  // Turns the axle a quarter turn in the car's local XY plane to get its normal. A level axle,
  // right to left, is (-1,0,0) and gives (0,1,0); with the left wheel higher, (-0.8,0.6,0) gives
  // (0.6,0.8,0), leaning to the right.
  return carTRSMatrix.MultiplyVector({local.y, -local.x, local.z});
}

}  // namespace game
