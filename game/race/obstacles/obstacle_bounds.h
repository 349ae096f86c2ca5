#pragma once
// Anything a car steers around or may hit: a local box placed on the track as a distance from the
// start and a lateral span [left, right] across the road. Enabled bounds are listed in the
// RaceTrackObstaclesRegister one frame after they are enabled. The road data of a moving obstacle is
// recomputed lazily, at most once per rendered frame, when somebody reads it; a static obstacle is
// placed once, at initialisation.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "framework/update/update_layer.h"
#include "framework/update/updatable.h"
#include "game/race/track/road_slice.h"

namespace game {

class RoadSlicesMap;

class ObstacleBounds : public engine::Component, public framework::ListedUpdatable {
 public:
  static constexpr float AdditionalRaycastDistaceForCalculationOfProjectionOnRoad = 2.0f;
  static constexpr float ObstacleUpDirToRoadNormalDotValueThreshold = -0.1f;
  static constexpr float MinZPositionDiffForRoadSliceRecalculation = 0.25f;
  static constexpr float MinZPositionDiffForRoadSliceReProjection = 10.0f;

  // Settings (template fields).
  engine::Bounds m_Bounds;
  bool applyScaleToBounds = false;
  bool m_IsStatic = false;
  bool m_IsMovingByTrack = false;
  bool m_IsLethal = false;
  bool m_HoleInGroundMarker = false;
  bool m_KeepBoundsRotationInRoadSpace = false;
  float boundsExtrapolationFactor = 0.5f;

  bool ExtrapolateBoundsSizeByVelocity() const { return extrapolateBoundsSizeByVelocity; }
  // While the obstacle is in play, switching on joins the extrapolation layer and off leaves it.
  void SetExtrapolateBoundsSizeByVelocity(bool extrapolate);
  framework::EUpdateLayer UpdateLayerForBoundsExtrapolation() const { return updateLayerForBoundsExtrapolation; }
  // While joined, moves the obstacle to the new layer.
  void SetUpdateLayerForBoundsExtrapolation(framework::EUpdateLayer layer);

  // Listed: velocity sampling on the extrapolation layer.
  void UpdateObject(float timeDelta) override;

  // Puts the road slice under the obstacle (CarObstacleBounds places it by the car's own track
  // distance instead).
  virtual void RefreshRoadSliceAtObstaclePositionData();

  // Refreshed once per frame for non-static obstacles; valid until the next refresh.
  const RoadSliceNative& RoadSliceAtObstaclePosition();
  // RoadSliceAtObstaclePosition().distanceFromStart, without evaluating the rest of a slice placed
  // by distance: most queries only compare distances.
  float DistanceFromRaceTrackStart();
  float LeftSideLateraloffset();
  float RightSideLateralOffset();
  bool IsOnRoad();
  // The box stretched by the velocity, refreshed when required; CurrentBounds does not refresh.
  const engine::Bounds& Bounds();
  const engine::Bounds& CurrentBounds() const { return m_CurrentBounds; }
  const engine::Bounds& OriginalBounds() const { return m_Bounds; }

  bool IsLethal() const { return m_IsLethal || m_HoleInGroundMarker; }
  bool IsStatic() const { return m_IsStatic; }
  bool IsMovingByTrack() const { return m_IsMovingByTrack; }
  bool IsHoleInGroundMarker() const { return m_HoleInGroundMarker; }
  bool KeepBoundsRotationInRoadSpace() const { return m_KeepBoundsRotationInRoadSpace; }
  engine::Vector3 Scale() const { return applyScaleToBounds ? m_LossyScale : engine::Vector3::one; }
  engine::Quaternion Rotation();

  template <class V>
  void visit(V& v) {
    v("m_Bounds", m_Bounds);
    v("applyScaleToBounds", applyScaleToBounds);
    v("m_IsStatic", m_IsStatic);
    v("m_IsMovingByTrack", m_IsMovingByTrack);
    v("m_IsLethal", m_IsLethal);
    v("m_HoleInGroundMarker", m_HoleInGroundMarker);
    v("m_KeepBoundsRotationInRoadSpace", m_KeepBoundsRotationInRoadSpace);
    v("extrapolateBoundsSizeByVelocity", extrapolateBoundsSizeByVelocity);
    v("boundsExtrapolationFactor", boundsExtrapolationFactor);
    v("updateLayerForBoundsExtrapolation", updateLayerForBoundsExtrapolation);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // The level's track; null while no level with a usable track is current.
  static const RoadSlicesMap* CurrentRoadSlicesMap();

  void SetRoadSliceAtObstaclePosition(const RoadSliceNative& slice);
  // The slice at the track distance of the map, evaluated in full when first read.
  void SetRoadSliceAtObstaclePositionByDistance(const RoadSlicesMap& map, float distanceFromStart);

  RoadSliceNative lastProjectedRoadSlice{};

 private:
  void RefreshRoadSliceIfRequired();
  // Evaluates a slice placed by distance, while its map is still the level's.
  void EvaluatePendingRoadSlice();
  engine::Routine InitialiseAndRegisterNextFrame();
  void InitialiseOnce();
  void JoinExtrapolationLayer();
  void LeaveExtrapolationLayer();
  void RefreshDataIfRequired();
  void RefreshData();
  void RefreshExtrapolatedBoundsIfRequired();
  // Translation to the object's position, rotation `Rotation`, scale `Scale`.
  engine::Matrix4x4 BoundsMatrix();
  engine::Vector3 BoundsCenterWorldPosition() const;

  bool extrapolateBoundsSizeByVelocity = false;
  framework::EUpdateLayer updateLayerForBoundsExtrapolation = framework::EUpdateLayer::Physics;

  RoadSliceNative m_RoadSliceAtObstaclePosition{};
  float roadSliceDistanceFromStart_ = 0.0f;
  const RoadSlicesMap* pendingRoadSliceMap_ = nullptr;  // set while the slice waits to be evaluated
  float pendingRoadSliceDistance_ = 0.0f;
  engine::Bounds m_CurrentBounds;
  float m_LeftSideLateralOffset = 0.0f;
  float m_RightSideLateralOffset = 0.0f;
  bool m_IsOnRoad = false;
  int64_t frameCountOfLastDataRefresh = -1;
  int64_t frameCountOfLastRoadSliceDataRefresh = -1;
  int64_t frameCountOfLastExtrapolatedBoundsRefresh = -1;
  engine::Vector3 m_LossyScale = engine::Vector3::one;
  bool m_IsInited = false;
  bool isInPlay_ = false;  // registered with the register (enabled and past the first frame)
  framework::EUpdateLayer lastUsedUpdateLayer = framework::EUpdateLayer::Physics;
  engine::Vector3 lastFrameTransformPosition;
  engine::Vector3 lastFrameTransformVelocity;
  engine::RoutineHandle initialisationRoutine_;
};

// Registers the obstacle template components.
void RegisterObstacleComponents();

}  // namespace game
