/*
 * Binds the component names that car templates use to their C++ types, then adds the wheel visuals
 * and the code-built tyre and neon templates.
 */
#include "game/flow/car_look/car_look_components.h"

#include "engine/resources/template_fields.h"
#include "game/flow/car_look/car_look_parts.h"
#include "game/flow/car_look/car_neon_handler.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/flow/car_look/particles_handler_by_car_speed.h"
#include "game/flow/car_look/trail_lifetime_by_car_speed.h"
// Template reference fields resolve to CarActor.
#include "game/race/cars/car_actor.h"
#include "sdk/vehicle_visuals/wheel_visual.h"

namespace game {

void RegisterCarLookComponents() {
  engine::RegisterTemplateComponent<CarVisualConfigurator>("CarVisualConfigurator");
  engine::RegisterTemplateComponent<CarNeonHandler>("CarNeonHandler");
  engine::RegisterTemplateComponent<TrailLifetimeByCarSpeed>("TrailLifetimeByCarSpeed");
  engine::RegisterTemplateComponent<ParticlesHandlerByCarSpeed>("ParticlesHandlerByCarSpeed");
  sdk::RegisterVehicleVisualComponents();
  // These go under paths such as "CarTires/Tire_01", the kind of path a catalogue entry gives to
  // ApplyTire or ApplyNeon.
  RegisterCarLookParts();
}

}  // namespace game
