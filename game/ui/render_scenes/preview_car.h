#pragma once
// Cars that stand in preview scenes: a look-only car rig (CarVisualConfigurator in visual-only
// mode with a body slot, four tyre slots and a neon slot) and dressing it from the catalogues.
#include "engine/core/game_object.h"
#include "game/data/catalogues/car_tier.h"
#include "game/flow/car_look/car_visual_configurator.h"

namespace game {

// Builds the rig on `root`; the body and tyres arrive with the first SetCar / ApplyTire. A
// distance provider of 0 m keeps the paint's reflection still.
CarVisualConfigurator& BuildPreviewCar(engine::GameObject& root);

// The tier's body with the given cosmetics (0: none, or one the catalogue lacks: left as it is),
// then the car and everything below it on `layer`.
void DressPreviewCar(CarVisualConfigurator& car, const CarTier& tier, int skinId, int tireId, int neonId, int layer);

}  // namespace game
