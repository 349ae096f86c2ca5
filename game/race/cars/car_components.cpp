/*
 * Ties the names used in car templates to the C++ component types behind them. Where a
 * registration has a second template argument, it names the base class, and that base is
 * registered earlier: the obstacle components come first, and the car's own bases precede the
 * types derived from them.
 */
#include "game/race/cars/car_components.h"

#include "engine/resources/template_fields.h"
#include "game/race/cars/car_body.h"
#include "game/race/cars/car_effect_handlers.h"
#include "game/race/cars/car_obstacle_bounds.h"
#include "game/race/cars/car_trigger.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

void RegisterCarComponents() {
  RegisterObstacleComponents();
  engine::RegisterTemplateComponent<CarActor>("CarActor");
  engine::RegisterTemplateComponent<PlayerCarActor, CarActor>("PlayerCarActor");
  engine::RegisterTemplateComponent<CarBody>("CarBody");
  engine::RegisterTemplateComponent<CarTrigger>("CarTrigger");
  engine::RegisterTemplateComponent<CarObstacleBounds, ObstacleBounds>("CarObstacleBounds");
  // The operation is attached to the base handler alone; both handlers below are registered with
  // that base.
  engine::RegisterTemplateComponent<CarEffectHandlerBase>("CarEffectHandlerBase")
      .Operation("PlayEffect", &CarEffectHandlerBase::PlayEffect);
  engine::RegisterTemplateComponent<CarFallCollisionHandler, CarEffectHandlerBase>("CarFallCollisionHandler");
  engine::RegisterTemplateComponent<CarObstacleCollisionHandler, CarEffectHandlerBase>("CarObstacleCollisionHandler");
}

}  // namespace game
