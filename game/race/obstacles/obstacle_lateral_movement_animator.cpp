/*
 * Swings an obstacle from side to side along one road slice. OnCreate evaluates that slice once
 * from the level's map, and each physics step turns a timer into a curve value, then a lateral
 * offset, then a pose on the road surface. Without a valid slice the steps do nothing.
 */
#include "game/race/obstacles/obstacle_lateral_movement_animator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "framework/update/update_layer_extensions.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_slices_map.h"

namespace game {

void ObstacleLateralMovementAnimator::OnCreate() {
  LevelPrefabConfig* level = levelPrefabConfig.get() != nullptr ? levelPrefabConfig.get() : LevelPrefabConfig::Current();
  if (level == nullptr) level = gameObject().GetComponentInParent<LevelPrefabConfig>(true);
  const RoadSlicesMap* map = level != nullptr ? level->GetRoadSlicesMap() : nullptr;
  if (map == nullptr) return;
  slice_ = map->EvaluateByDistance(distanceFromStart);
  hasSlice_ = slice_.IsValid();
  if (animationTime <= 0.0f)
    engine::Log::Warning("[ObstacleLateralMovementAnimator] animationTime must be above 0; the obstacle holds still.");
}

void ObstacleLateralMovementAnimator::OnEnable() { framework::AddToUpdate(*this, framework::EUpdateLayer::Physics); }

// The timer and direction are left alone, so enabling again resumes the sway where it stopped.
void ObstacleLateralMovementAnimator::OnDisable() {
  if (IsRegistered()) framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Physics);
}

void ObstacleLateralMovementAnimator::UpdateObject(float) {
  if (!hasSlice_) return;
  float v = 0.0f;
  if (animationTime > 0.0f) {
    timer_ += engine::Time::fixedDeltaTime();
    if (timer_ >= animationTime) {
      // Subtracting instead of zeroing keeps the overshoot: with a time of 2 s, a timer of 2.01
      // becomes 0.01 on the way back.
      timer_ -= animationTime;
      movingForward_ = !movingForward_;
    }
    v = animationCurve.Evaluate(timer_ / animationTime);
    // Mirrors the value for the return, so a curve running from 0 to 1 meets itself at the turn
    // without a jump.
    if (!movingForward_) v = 1.0f - v;
  }
  // The range is in road widths: -0.5 to 0.5 on an 8 m road with v = 0.25 gives -2 m. The clamp
  // keeps an overshooting curve inside the range.
  const float lateral =
      std::lerp(normalizedLateralMoveRange.min, normalizedLateralMoveRange.max, std::clamp(v, 0.0f, 1.0f)) * slice_.width;
  const RoadSlicePoint point = slice_.GetRoadSlicePointByLateralOffset(lateral);
  const engine::Quaternion rotation = engine::Quaternion::LookRotation(slice_.forward, point.normal);
  if (engine::Rigidbody* body = rigidbodyComponent.get()) {
    body->MovePosition(point.position);
    body->MoveRotation(rotation);
  } else {
    transform().SetPositionAndRotation(point.position, rotation);  // a trigger-only swing has no body
  }
}

}  // namespace game
