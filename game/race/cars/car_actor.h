#pragma once
// One race car: a rigid body on wheel colliders tied to the baked track. Each physics step it
// finds where it stands on the track, places a look-ahead target on the road at a smoothed lateral
// offset, samples the road under its wheels, hands all of it to its CarMovementModule, presses the
// car onto the road with a speed-dependent gravity, announces its position and runs its crash
// detection. A crash or a wall hit sends it into a respawn a little further back.
//
// The physics world is reached through the engine's Rigidbody and WheelCollider and, for rays,
// CarPhysicsQueries (tests install a fake road there).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "framework/timers/base_timer.h"
#include "framework/update/updatable.h"
#include "game/data/parameters/car_movement_parameters.h"
#include "game/race/cars/car_crash_event_detector.h"
#include "game/race/cars/distance_from_start_provider.h"
#include "game/race/cars/movement/car_movement_module.h"
#include "game/race/cars/movement/physics_car_movement_body.h"
#include "game/race/cars/road_sample.h"
#include "game/race/track/road_slice.h"
#include "game/race/track/road_slice_cursor.h"

namespace game {

class CarBody;
class RoadSlicesMap;

class CarActor : public engine::Component, public framework::IRegisterableUpdatable, public IDistanceFromStartProvider {
 public:
  static constexpr float WheelToRoadRaycastMaxDistance = 50.0f;
  static constexpr float RaycastToRoadForTargetPointCalculationVerticalOffset = 2.0f;
  static constexpr float RaycastToRoadForTargetPointCalculationLength = 5.0f;
  static constexpr float MinPositionDiffSQRToReProjectRoadSlice = 4.0f;
  static constexpr float WheelRaycastStartOffset = 0.5f;
  static constexpr float RoadSurfacePlacementRaycastStartOffset = 3.0f;
  static constexpr float RoadSurfacePlacementRaycastLength = 100.0f;
  static constexpr const char* DefaultCarCollisionSound = "Obstacles/obs_metal";

  using WheelList = std::vector<engine::Ref<engine::WheelCollider>>;

  ~CarActor() override;

  // Set on the car template.
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Bounds carBounds;
  engine::Ref<engine::Transform> centerOfMass;
  float targetPositionOffset = 12.0f;
  WheelList wheelColliders;
  WheelList driveWheels;
  WheelList turnWheels;
  CarMovementParameters* movementParameters = nullptr;
  engine::Ref<engine::GameObject> carExplosionVFX;
  std::string carCollisionSound = DefaultCarCollisionSound;

  // Read-only state.
  float DistanceFromStart() const override { return m_DistanceFromStart; }
  float LateralOffset() const { return m_LateralOffset; }
  float HeightAboveRoad() const { return m_HeightAboveRoad; }
  bool IsAboveRoad() const { return m_IsAboveRoad; }
  bool IsRespawning() const { return m_IsRespawning; }
  int InstanceID() const { return m_CarInstanceID; }
  CarBody* GetCarBody() const { return m_CarBody.get(); }
  const WheelList& Wheels() const { return wheelColliders; }
  const engine::Bounds& CarBounds() const { return carBounds; }
  const RoadSample& LastFrameRoadSample() const { return m_LastFrameFrameRoadSample; }
  RoadSliceNative RoadSliceAtPosition() const { return currentPositionRoadSlice; }
  float SpeedInKmPerHour() const { return movementModule ? movementModule->SpeedKmPerHour() : 0.0f; }
  float MaxSpeed() const { return movementParameters != nullptr ? movementParameters->MaxSpeedKMPerHour : 0.0f; }
  bool IsAccelerating() const { return movementModule && movementModule->IsAccelerating(); }
  float TargetPositionTargetLateralOffset() const { return targetPositionTargetLateralOffset; }
  float TargetPositionCurrentLateralOffset() const { return targetPositionCurrentLateralOffsetValue; }
  CarMovementModule* MovementModule() const { return movementModule.get(); }
  const CarCrashEventDetector* CrashEventDetector() const { return carCrashEventDetector.get(); }
  const RoadSlicesMap* GetRoadSlicesMap() const { return roadSlicesMap; }

  // IRegisterableUpdatable: the physics step on the Physics layer.
  bool IsRegistered() const override { return isRegistered; }
  void SetIsRegistered(bool registered) override { isRegistered = registered; }
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;

  virtual float RespawnDelayOnCrash() const = 0;
  virtual float TargetPositionLateralOffsetChangeSmoothingTime() const = 0;
  virtual float TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const = 0;
  virtual float TargetPositionOffset() const { return targetPositionOffset; }
  virtual bool CanAccelerate() const { return !m_IsRespawning; }

  // Stands the car on its start place on the road surface: kinematic, at rest, off the Physics
  // layer, not accelerating.
  virtual void Setup(const engine::Vector3& position, const engine::Quaternion& rotation,
                     const RoadSlicesMap& roadSlicesMap);
  // Ignored while respawning. A delay of 0 or less respawns at once, else on the Gameplay layer.
  virtual void TriggerRespawn(float distanceFromStart, float respawnDelay);
  void TriggerRespawn(float respawnDelay) { TriggerRespawn(m_DistanceFromStart, respawnDelay); }
  virtual float ValidateDistanceFromStartOnRespawn(float distanceFromStart) { return distanceFromStart; }
  virtual void OnRespawned() {}

  void EnableCarAcceleration();
  void StartStopping();
  void SetTargetLateralOffset(float lateralOffset);
  void ChangeLaterOffsetByAmountAndEnableAcceleration(float laterOffsetChangeAmountInUnits);
  void ChangeLateralOffsetAndEnableAcceleration(float normalizedLateralOffsetChangeAmount);
  // The allowed half range A of the commanded offset: the narrower of the slice under the car and
  // the one at the look-ahead distance counts; 0 on a road too narrow for the car.
  float GetMaxLateralOffsetAllowed() const;

  void OnCollidedWithObstacle();
  void OnCollidedWithCar();

  void SetMovementParameters(CarMovementParameters* parameters);
  // Gathers the colliders of a swapped body model again and leaves the body kinematic.
  void RecreateRigidBody();
  // The transform's point becomes the body's centre of mass; null changes nothing.
  void SetCenterOfMass(engine::Transform* transform);
  void ApplyRepulsionOnCollisionWithObstacle();
  static engine::Vector3 CalculateNormalForWheelsAxis(engine::Vector3 leftWheelPosition,
                                                      engine::Vector3 rightWheelPosition,
                                                      const engine::Matrix4x4& carTRSMatrix);

  template <class V>
  void visit(V& v) {
    v("m_Rigidbody", m_Rigidbody);
    v("carBounds", carBounds);
    v("centerOfMass", centerOfMass);
    v("targetPositionOffset", targetPositionOffset);
    v("carExplosionVFX", carExplosionVFX);
    v("carCollisionSound", carCollisionSound);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Respawn();

 private:
  void LocateOnTrack(const engine::Vector3& bodyPosition);
  engine::Vector3 CalculateTargetPoint(float deltaTime);
  // GetMaxLateralOffsetAllowed with the width of the slice at the target point's distance.
  float MaxLateralOffsetAllowed(float aheadWidth) const;
  // Mean hit point and normal of the wheel rays that reach the road; counts the hits.
  void SampleRoadUnderWheels(engine::Vector3& roadPoint, engine::Vector3& roadNormal);
  void PositionOnRoadSurface(engine::Vector3& position, engine::Quaternion& rotation) const;
  void SetLateralOffsets(float lateralOffset);
  void OnLevelCleared();
  // At its own finish: no more crash detection until the next set-up.
  void OnFinished(CarActor* car);
  void LeavePhysicsLayer();
  void SetExplosionActive(bool active);

  std::unique_ptr<CarCrashEventDetector> carCrashEventDetector;
  std::unique_ptr<CarMovementModule> movementModule;
  PhysicsCarMovementBody movementBody;
  PhysicsCarMovementWheels movementWheels;
  const RoadSlicesMap* roadSlicesMap = nullptr;
  bool m_IsRespawning = false;
  float m_DistanceFromStart = 0.0f;
  engine::Vector3 positionOfLastRoadSliceCalculation;
  RoadSliceNative currentPositionRoadSlice{};
  RoadSliceCursor roadSliceCursor;  // where the next projection of the car looks first
  float lateralOffsetSmoothingVelocity = 0.0f;
  float targetPositionCurrentLateralOffsetValue = 0.0f;
  float targetPositionTargetLateralOffset = 0.0f;
  std::shared_ptr<framework::BaseTimer> respawnTimer;
  bool m_IsAboveRoad = false;
  engine::Ref<CarBody> m_CarBody;
  RoadSample m_LastFrameFrameRoadSample;
  int m_CarInstanceID = 0;
  float m_LateralOffset = 0.0f;
  float m_HeightAboveRoad = 0.0f;
  bool isRegistered = false;
};

}  // namespace game
