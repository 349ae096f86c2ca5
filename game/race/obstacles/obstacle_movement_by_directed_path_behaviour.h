#pragma once
// Moves an object along a marker path once, or back and forth for ever, on the Physics layer. A
// path with fewer than two distinct points is logged and the object stays where it is.
#include <vector>

#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "framework/update/updatable.h"
#include "game/race/obstacles/movement_by_directed_path.h"
#include "game/race/obstacles/obstacle.h"
#include "game/race/obstacles/transforms_path_data.h"

namespace game {

class ObstacleMovementByDirectedPathBehaviour final : public ObstacleActivationBehaviourBase,
                                                      public framework::ListedUpdatable {
 public:
  enum class EMovementType : int { Once = 0, PingPong = 1 };

  EMovementType movementType = EMovementType::Once;
  engine::Ref<engine::Transform> objectToMove;
  float speed = 10.0f;
  engine::AnimationCurve moveSpeedMultiplierCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
  engine::Ref<TransformsPathData> pathData;

  bool IsMovingForward() const { return movingForward_; }

  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("movementType", movementType);
    v("objectToMove", objectToMove);
    v("speed", speed);
    v("moveSpeedMultiplierCurve", moveSpeedMultiplierCurve);
    v("pathData", pathData);
  }

 protected:
  void ActivateInternal() override;
  void DeactivateInternal() override { LeaveLayer(); }
  // Sizes the leg buffers, so starting to move mid-race allocates nothing.
  void OnCreate() override;
  void OnDisable() override { LeaveLayer(); }

 private:
  void StartLeg();
  void LeaveLayer();

  MovementByDirectedPath mover_;
  std::vector<DirectedPoint> legPoints_;
  bool movingForward_ = true;
};

}  // namespace game
