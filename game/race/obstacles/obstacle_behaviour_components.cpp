/*
 * Registers under string names the component types that obstacle templates are built from. Effects
 * come first, then the obstacle, its triggers and warnings, its behaviours and the helpers. Where
 * a registration names a base type, that base has been registered above it.
 * RegisterObstacleComponents calls this after registering ObstacleBounds.
 */
#include "game/race/obstacles/obstacle_behaviour_components.h"

#include "engine/resources/template_fields.h"
#include "game/race/obstacles/apply_force_to_rigidbody_on_activation.h"
#include "game/race/obstacles/attachable.h"
#include "game/race/obstacles/obstacle.h"
#include "game/race/obstacles/obstacle_activation_behaviours.h"
#include "game/race/obstacles/obstacle_effects.h"
#include "game/race/obstacles/obstacle_look.h"
#include "game/race/obstacles/obstacle_lateral_movement_animator.h"
#include "game/race/obstacles/obstacle_movement_by_directed_path_behaviour.h"
#include "game/race/obstacles/obstacle_trigger.h"
#include "game/race/obstacles/obstacle_parts_down_scale_animation_starter.h"
#include "game/race/obstacles/obstacle_warning_object.h"
#include "game/race/obstacles/stickable_in_ground.h"
#include "game/race/obstacles/transforms_path_data.h"
#include "framework/vfx/vfx_manager.h"

namespace game {

void RegisterObstacleBehaviourComponents() {
  using engine::RegisterTemplateComponent;
  framework::RegisterVFXComponents();
  RegisterObstacleEffects();
  // The name is a separate string, so renaming a class leaves the registered name unchanged.
  RegisterTemplateComponent<Obstacle>("Obstacle");
  RegisterTemplateComponent<ObstacleTrigger>("ObstacleTrigger");
  RegisterTemplateComponent<ObstacleWarningObject>("ObstacleWarningObject");
  // Also ties a method to a name through Operation; the string has to change along with anything
  // that refers to it.
  RegisterTemplateComponent<AnimatedObstacleWarningObject, ObstacleWarningObject>("AnimatedObstacleWarningObject")
      .Operation("HidingAnimationCompletionCallback", &AnimatedObstacleWarningObject::HidingAnimationCompletionCallback);
  // This type and the next are abstract, so no object is exactly one of them. Obstacle holds its
  // behaviours through these types.
  RegisterTemplateComponent<ObstacleActivationBehaviourBase>("ObstacleActivationBehaviourBase");
  RegisterTemplateComponent<ObstacleInteractionBehaviourBase>("ObstacleInteractionBehaviourBase");
  RegisterTemplateComponent<ObstacleBlinkingActivationBehaviour, ObstacleActivationBehaviourBase>(
      "ObstacleBlinkingActivationBehaviour");
  RegisterTemplateComponent<ObstaclePhysicsActivationBehaviour, ObstacleActivationBehaviourBase>(
      "ObstaclePhysicsActivationBehaviour");
  // Names its direct parent rather than the common base, which is why it follows the physics
  // behaviour.
  RegisterTemplateComponent<ApplyPhysicsForceObstacleActivationBehaviour, ObstaclePhysicsActivationBehaviour>(
      "ApplyPhysicsForceObstacleActivationBehaviour");
  RegisterTemplateComponent<ObstacleMovementByDirectedPathBehaviour, ObstacleActivationBehaviourBase>(
      "ObstacleMovementByDirectedPathBehaviour");
  // From here on no base type is given, even for a class with a second parent, such as Attachable
  // with ListedUpdatable.
  RegisterTemplateComponent<TransformsPathData>("TransformsPathData");
  RegisterTemplateComponent<ObstacleLateralMovementAnimator>("ObstacleLateralMovementAnimator");
  RegisterTemplateComponent<ObstaclePartsDownScaleAnimationStarter>("ObstaclePartsDownScaleAnimationStarter");
  RegisterTemplateComponent<StickableInGround>("StickableInGround");
  RegisterTemplateComponent<Attachable>("Attachable");
  RegisterTemplateComponent<ApplyForceToRigidbodyOnActivation>("ApplyForceToRigidbodyOnActivation");
  RegisterTemplateComponent<ObstacleLook>("ObstacleLook");
}

}  // namespace game
