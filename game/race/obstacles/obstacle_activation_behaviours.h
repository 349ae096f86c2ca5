/*
 * Fills in the hooks that ObstacleActivationBehaviourBase calls on a change of state. The pushing
 * behaviour extends the falling one and shares its list of bodies.
 */
#pragma once
// The simple activation behaviours: blinking lights, rigid bodies let fall, and rigid bodies
// let fall with a push.
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "framework/animations/renderer_blinker.h"
#include "game/race/obstacles/obstacle.h"
#include "game/race/obstacles/physics_force_apply_parameters.h"

namespace game {

class ObstacleBlinkingActivationBehaviour final : public ObstacleActivationBehaviourBase {
 public:
  std::vector<engine::Ref<framework::RendererBlinker>> blinkers;

  template <class V>
  void visit(V& v) {
    v("blinkers", blinkers);
  }

 protected:
  void ActivateInternal() override;
  void DeactivateInternal() override;
};

class ObstaclePhysicsActivationBehaviour : public ObstacleActivationBehaviourBase {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return rigidbodies; }

  template <class V>
  void visit(V& v) {
    v("rigidbodies", rigidbodies);
  }

 protected:
  void ActivateInternal() override;
  // Bodies stay non-kinematic after deactivation. The base still clears its flag, so a later
  // Activate runs the hook again, with another push in the derived behaviour.
  void DeactivateInternal() override {}
};

class ApplyPhysicsForceObstacleActivationBehaviour final : public ObstaclePhysicsActivationBehaviour {
 public:
  PhysicsForceApplyParameters forceApplyParameters;

  template <class V>
  void visit(V& v) {
    // visit is a template and so cannot be virtual; this one hides the base's, and without this
    // call the rigidbodies field would be left out.
    ObstaclePhysicsActivationBehaviour::visit(v);
    v("forceApplyParameters", forceApplyParameters);
  }

 protected:
  void ActivateInternal() override;
};

}  // namespace game
