/*
 * Drives an object along its path one leg at a time. Activation starts a forward leg, and StartLeg
 * loads the points into the mover and joins the Physics layer, where UpdateObject advances the
 * pose. At the end of a leg the object either turns round through StartLeg or leaves the layer.
 */
#include "game/race/obstacles/obstacle_movement_by_directed_path_behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "framework/update/update_layer_extensions.h"

namespace game {

void ObstacleMovementByDirectedPathBehaviour::OnCreate() {
  if (TransformsPathData* path = pathData.get()) {
    path->GetForwardDirectionDirectedPath(false, legPoints_);
    mover_.SetPoints(legPoints_);
  }
}

void ObstacleMovementByDirectedPathBehaviour::ActivateInternal() {
  if (objectToMove.get() == nullptr) objectToMove = &transform();
  movingForward_ = true;
  StartLeg();
}

void ObstacleMovementByDirectedPathBehaviour::StartLeg() {
  if (TransformsPathData* path = pathData.get()) {
    if (movingForward_)
      path->GetForwardDirectionDirectedPath(false, legPoints_);
    else
      path->GetBackwardDirectionDirectedPath(false, legPoints_);
  } else {
    legPoints_.clear();
  }
  // Without a path the points are empty, so a missing path ends in the same error as one that is
  // too short.
  if (!mover_.SetPoints(legPoints_)) {
    engine::Log::Error(engine::Format("[ObstacleMovementByDirectedPathBehaviour] \"{0}\" needs a path of at least two distinct points.",
                                      gameObject().name()));
    LeaveLayer();
    return;
  }
  framework::AddToUpdate(*this, framework::EUpdateLayer::Physics);
}

void ObstacleMovementByDirectedPathBehaviour::UpdateObject(float deltaTime) {
  engine::Transform* moved = objectToMove.get();
  if (moved == nullptr) {
    LeaveLayer();
    return;
  }
  // The multiplier is read at the distance already covered, before the step: speed 10, multiplier
  // 0.5 and 0.02 s move 0.1. The curve must not be 0 at the start, or the object never gets going.
  const float multiplier = moveSpeedMultiplierCurve.Evaluate(mover_.NormalizedDistanceTraveled());
  const DirectedPoint point = mover_.Move(speed * multiplier * deltaTime);
  moved->SetPositionAndRotation(point.position, point.rotation);
  if (!mover_.PathIsCompleted()) return;
  if (movementType == EMovementType::PingPong) {
    movingForward_ = !movingForward_;
    StartLeg();
  } else {
    LeaveLayer();
  }
}

// Deactivation or disabling can follow a leg that has already ended, hence the check.
void ObstacleMovementByDirectedPathBehaviour::LeaveLayer() {
  if (IsRegistered()) framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Physics);
}

}  // namespace game
