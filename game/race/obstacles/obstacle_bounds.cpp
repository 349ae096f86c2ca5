/*
 * Works out where an obstacle stands on the road: its slice, its distance from the start and the
 * span it covers sideways. OnEnable starts a routine that initialises and registers it a frame
 * later, and OnDisable undoes this. Getters refresh their values on demand, using frame counters
 * to avoid repeated work, while a static obstacle keeps the span computed at initialisation. With
 * extrapolation on, UpdateObject measures the velocity by which the box is then stretched.
 */
#include "game/race/obstacles/obstacle_bounds.h"
#include "game/race/obstacles/obstacle_behaviour_components.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/resources/template_fields.h"
#include "framework/update/update_layer_extensions.h"
#include "game/race/obstacles/obstacle_trigger.h"
#include "game/race/obstacles/race_track_obstacles_register.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/raycast_masks_and_layers.h"
#include "game/race/track/road_slices_map.h"

namespace game {
namespace {

int64_t CurrentFrame() { return engine::Time::frameCount(); }

float SliceLocalX(const RoadSliceNative& slice, engine::Vector3 worldPoint) {
  return slice.TRSMatrixInverse().MultiplyPoint3x4(worldPoint).x;
}

}  // namespace

const RoadSlicesMap* ObstacleBounds::CurrentRoadSlicesMap() {
  LevelPrefabConfig* level = LevelPrefabConfig::Current();
  return level != nullptr ? level->GetRoadSlicesMap() : nullptr;
}

void ObstacleBounds::OnEnable() {
  // Drops any stretch left from an earlier time in play.
  m_CurrentBounds = m_Bounds;
  initialisationRoutine_ = StartRoutine(InitialiseAndRegisterNextFrame());
}

engine::Routine ObstacleBounds::InitialiseAndRegisterNextFrame() {
  co_await engine::Wait::NextFrame();
  // The routine is past its wait, so the handle is cleared and OnDisable will not try to stop it.
  initialisationRoutine_ = {};
  InitialiseOnce();
  // Registered only after initialisation, so a static obstacle has its span by the time the
  // register knows it.
  RaceTrackObstaclesRegister::Instance().RegisterObstacle(*this);
  isInPlay_ = true;
  if (extrapolateBoundsSizeByVelocity) JoinExtrapolationLayer();
}

void ObstacleBounds::InitialiseOnce() {
  if (m_IsInited) return;
  m_LossyScale = transform().lossyScale();
  if (!m_IsMovingByTrack) {
    RefreshRoadSliceAtObstaclePositionData();
    frameCountOfLastRoadSliceDataRefresh = CurrentFrame();
  }
  // The only automatic computation for a static obstacle, since RefreshDataIfRequired returns at
  // once for it. Enabling it again does not repeat this, as m_IsInited stays set.
  if (m_IsStatic) RefreshData();
  m_IsInited = true;
}

void ObstacleBounds::OnDisable() {
  if (initialisationRoutine_) StopRoutine(std::exchange(initialisationRoutine_, {}));
  LeaveExtrapolationLayer();
  if (RaceTrackObstaclesRegister::IsInstanceExists()) RaceTrackObstaclesRegister::Instance().UnregisterObstacle(*this);
  isInPlay_ = false;
}

void ObstacleBounds::JoinExtrapolationLayer() {
  // Starting from the present centre keeps the first velocity free of any jump made while off the
  // layer.
  lastFrameTransformPosition = BoundsCenterWorldPosition();
  framework::AddToUpdate(*this, updateLayerForBoundsExtrapolation);
  // Remembered because the configured layer may change before the obstacle leaves the one it
  // joined.
  lastUsedUpdateLayer = updateLayerForBoundsExtrapolation;
}

void ObstacleBounds::LeaveExtrapolationLayer() {
  if (IsRegistered()) framework::RemoveFromUpdate(*this, lastUsedUpdateLayer);
}

void ObstacleBounds::SetExtrapolateBoundsSizeByVelocity(bool extrapolate) {
  if (extrapolate == extrapolateBoundsSizeByVelocity) return;
  extrapolateBoundsSizeByVelocity = extrapolate;
  // Before the obstacle is in play only the flag is stored; the routine reads it and joins the
  // layer.
  if (!isInPlay_) return;
  if (extrapolate) {
    JoinExtrapolationLayer();
  } else {
    LeaveExtrapolationLayer();
  }
}

void ObstacleBounds::SetUpdateLayerForBoundsExtrapolation(framework::EUpdateLayer layer) {
  updateLayerForBoundsExtrapolation = layer;
  if (!IsRegistered() || layer == lastUsedUpdateLayer) return;
  LeaveExtrapolationLayer();
  // Changes layer without JoinExtrapolationLayer, so the last position is kept and the velocity
  // measurement goes on unbroken.
  framework::AddToUpdate(*this, layer);
  lastUsedUpdateLayer = layer;
}

void ObstacleBounds::UpdateObject(float timeDelta) {
  // A frozen game (time scale 0) ticks with a zero delta: no velocity can be measured then.
  if (!(timeDelta > 0.0f)) return;
  const engine::Vector3 center = BoundsCenterWorldPosition();
  // A centre that moved 0.5 units in a tick of 0.02 seconds gives 25 units per second.
  lastFrameTransformVelocity = (center - lastFrameTransformPosition) / timeDelta;
  lastFrameTransformPosition = center;
}

engine::Vector3 ObstacleBounds::BoundsCenterWorldPosition() const { return transform().TransformPoint(m_Bounds.center); }

engine::Quaternion ObstacleBounds::Rotation() {
  // In road space the box keeps the road's rotation however the object itself turns.
  return m_KeepBoundsRotationInRoadSpace ? RoadSliceAtObstaclePosition().Rotation() : transform().rotation();
}

engine::Matrix4x4 ObstacleBounds::BoundsMatrix() {
  return engine::Matrix4x4::TRS(transform().position(), Rotation(), Scale());
}

void ObstacleBounds::RefreshRoadSliceIfRequired() {
  if (m_IsStatic || frameCountOfLastRoadSliceDataRefresh == CurrentFrame()) return;
  frameCountOfLastRoadSliceDataRefresh = CurrentFrame();
  RefreshRoadSliceAtObstaclePositionData();
}

const RoadSliceNative& ObstacleBounds::RoadSliceAtObstaclePosition() {
  RefreshRoadSliceIfRequired();
  EvaluatePendingRoadSlice();
  return m_RoadSliceAtObstaclePosition;
}

float ObstacleBounds::DistanceFromRaceTrackStart() {
  RefreshRoadSliceIfRequired();
  // Needs only the distance, so a pending slice is left unevaluated.
  return roadSliceDistanceFromStart_;
}

void ObstacleBounds::SetRoadSliceAtObstaclePosition(const RoadSliceNative& slice) {
  m_RoadSliceAtObstaclePosition = slice;
  roadSliceDistanceFromStart_ = slice.distanceFromStart;
  // Without this, a slice still pending would overwrite the one just set at the next request.
  pendingRoadSliceMap_ = nullptr;
}

void ObstacleBounds::SetRoadSliceAtObstaclePositionByDistance(const RoadSlicesMap& map, float distanceFromStart) {
  // The distance is available at once from the span, while evaluating the full slice waits until
  // RoadSliceAtObstaclePosition asks for it.
  roadSliceDistanceFromStart_ = map.SpanByDistance(distanceFromStart).DistanceFromStart();
  pendingRoadSliceMap_ = &map;
  pendingRoadSliceDistance_ = distanceFromStart;
}

void ObstacleBounds::EvaluatePendingRoadSlice() {
  if (pendingRoadSliceMap_ == nullptr) return;
  // A level cleared since the slice was placed leaves the last evaluated slice.
  if (pendingRoadSliceMap_ == CurrentRoadSlicesMap())
    m_RoadSliceAtObstaclePosition = pendingRoadSliceMap_->EvaluateByDistance(pendingRoadSliceDistance_);
  pendingRoadSliceMap_ = nullptr;
}

void ObstacleBounds::RefreshRoadSliceAtObstaclePositionData() {
  const RoadSlicesMap* map = CurrentRoadSlicesMap();
  if (map == nullptr) return;
  const engine::Vector3 position = transform().position();
  if (lastProjectedRoadSlice.IsValid()) {
    // How far the obstacle has moved along the road since the last full projection. A tiny move
    // keeps the current slice, a moderate one shifts it by distance, and a large one projects
    // again. If 0.5 falls in the middle band, a slice projected at 100 gives one at 100.5.
    // lastProjectedRoadSlice stays put meanwhile, so the shifts do not accumulate.
    const float z = lastProjectedRoadSlice.TRSMatrixInverse().MultiplyPoint3x4(position).z;
    if (engine::Mathf::Abs(z) < MinZPositionDiffForRoadSliceReProjection) {
      if (engine::Mathf::Abs(z) >= MinZPositionDiffForRoadSliceRecalculation)
        SetRoadSliceAtObstaclePositionByDistance(*map, lastProjectedRoadSlice.distanceFromStart + z);
      return;
    }
  }
  // In road space the stretched box needs the rotation of the very slice being found here, so the
  // box is used as it stands.
  if (!m_KeepBoundsRotationInRoadSpace) RefreshExtrapolatedBoundsIfRequired();
  const engine::Vector3 boxCenter =
      engine::Matrix4x4::TRS(position, transform().rotation(), Scale()).MultiplyPoint3x4(m_CurrentBounds.center);
  lastProjectedRoadSlice = map->Project(boxCenter);
  SetRoadSliceAtObstaclePosition(lastProjectedRoadSlice);
}

float ObstacleBounds::LeftSideLateraloffset() {
  RefreshDataIfRequired();
  return m_LeftSideLateralOffset;
}

float ObstacleBounds::RightSideLateralOffset() {
  RefreshDataIfRequired();
  return m_RightSideLateralOffset;
}

bool ObstacleBounds::IsOnRoad() {
  RefreshDataIfRequired();
  return m_IsOnRoad;
}

const engine::Bounds& ObstacleBounds::Bounds() {
  RefreshExtrapolatedBoundsIfRequired();
  return m_CurrentBounds;
}

void ObstacleBounds::RefreshDataIfRequired() {
  if (m_IsStatic || frameCountOfLastDataRefresh == CurrentFrame()) return;
  RefreshData();
}

void ObstacleBounds::RefreshData() {
  using engine::Vector3;
  // Cleared first, so the early return for an overturned obstacle reports it as off the road; its
  // previous offsets stay.
  m_IsOnRoad = false;
  // Has to precede the reads of m_CurrentBounds below, which would otherwise use an earlier
  // stretch.
  RefreshExtrapolatedBoundsIfRequired();
  const RoadSliceNative& slice = RoadSliceAtObstaclePosition();
  const engine::Matrix4x4 matrix = BoundsMatrix();
  const Vector3 center = m_CurrentBounds.center;
  const Vector3 ext = m_CurrentBounds.extents;

  if (m_HoleInGroundMarker) {
    m_IsOnRoad = true;
    // A hole is measured from the bottom edges of its box, without casting rays at the road.
    m_LeftSideLateralOffset = SliceLocalX(slice, matrix.MultiplyPoint3x4(center + Vector3{-ext.x, -ext.y, 0.0f}));
    m_RightSideLateralOffset = SliceLocalX(slice, matrix.MultiplyPoint3x4(center + Vector3{ext.x, -ext.y, 0.0f}));
    // An obstacle facing against the road has its sides reversed: a left of 1.5 and a right of
    // -0.5 become -0.5 and 1.5.
    if (m_LeftSideLateralOffset > m_RightSideLateralOffset) std::swap(m_LeftSideLateralOffset, m_RightSideLateralOffset);
    frameCountOfLastDataRefresh = CurrentFrame();
    return;
  }

  // Upside down and above the road: no span this time; the next request tries again.
  const Vector3 top = matrix.MultiplyPoint3x4(center + Vector3{0.0f, ext.y, 0.0f});
  const Vector3 roadTop = slice.CenterPointPosition() + slice.Normal() * slice.Height();
  if (Vector3::Dot(slice.Normal(), transform().up()) < ObstacleUpDirToRoadNormalDotValueThreshold && top.y > roadTop.y)
    return;

  // The ray starts at the top of the box, so it needs the full height plus a margin below. A
  // half-height of 1 at scale 2 gives 4 plus the margin.
  const float rayLength = AdditionalRaycastDistaceForCalculationOfProjectionOnRoad + 2.0f * ext.y * Scale().y;
  // Follows the box's own down direction, so a tilted obstacle is projected along its tilt.
  const Vector3 down = matrix.MultiplyVector(Vector3{0.0f, -2.0f * ext.y, 0.0f}).Normalized();
  const uint32_t roadMask = RaycastMasksAndLayers::RoadLayerMask();
  bool anyHit = false;
  // Finds the road point under one side, or falls back to the bottom edge of the box when the ray
  // misses.
  const auto sidePoint = [&](float side) {
    const Vector3 topEdge = matrix.MultiplyPoint3x4(center + Vector3{side * ext.x, ext.y, 0.0f});
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(topEdge, down, hit, rayLength, roadMask)) {
      anyHit = true;
      return hit.point;
    }
    return matrix.MultiplyPoint3x4(center + Vector3{side * ext.x, -ext.y, 0.0f});
  };
  const Vector3 left = sidePoint(-1.0f);
  const Vector3 right = sidePoint(1.0f);
  // One side above the road is enough.
  m_IsOnRoad = anyHit;
  m_LeftSideLateralOffset = SliceLocalX(slice, left);
  m_RightSideLateralOffset = SliceLocalX(slice, right);
  if (m_LeftSideLateralOffset > m_RightSideLateralOffset) std::swap(m_LeftSideLateralOffset, m_RightSideLateralOffset);
  frameCountOfLastDataRefresh = CurrentFrame();
}

void ObstacleBounds::RefreshExtrapolatedBoundsIfRequired() {
  if (!extrapolateBoundsSizeByVelocity || frameCountOfLastExtrapolatedBoundsRefresh == CurrentFrame()) return;
  frameCountOfLastExtrapolatedBoundsRefresh = CurrentFrame();
  // The box is kept in local space, so the world velocity is converted before it is added.
  const engine::Vector3 localVelocity = BoundsMatrix().Inverse().MultiplyVector(lastFrameTransformVelocity);
  engine::Bounds moved = m_Bounds;
  moved.center += localVelocity * boundsExtrapolationFactor;
  engine::Bounds stretched = m_Bounds;
  // With half-width 1 around 0, a local velocity of 10 and a factor of 0.1, the moved box is
  // centred at 1. The union runs from -1 to 2, so its centre is 0.5 and its half-width 1.5.
  // Starting from m_Bounds each time keeps the stretch from growing frame by frame.
  stretched.Encapsulate(moved);
  m_CurrentBounds = stretched;
}

void RegisterObstacleComponents() {
  engine::RegisterTemplateComponent<ObstacleBounds>("ObstacleBounds");
  RegisterObstacleBehaviourComponents();  // the triggers with them: they refer to obstacles
}

}  // namespace game
