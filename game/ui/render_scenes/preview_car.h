#pragma once
// The one kind of car that stands in preview scenes: the "PlayerCar" template with everything that
// drives it switched off (scripts, colliders, wheels, sound), its rigid bodies kinematic, its look
// configurator in visual-only mode and a distance provider of 0 m, so the paint's reflection keeps
// still. Scene slots are made with MakePreviewCar, screens spawn one with SpawnPreviewCar.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/data/catalogues/car_tier.h"
#include "game/flow/car_look/car_visual_configurator.h"

namespace game {

class SingleObjectRenderScene;

// A standing car under `parent`; null (logged) when the template is missing or has no configurator.
CarVisualConfigurator* MakePreviewCar(engine::Transform& parent);

// A standing car in `scene`, replacing the object spawned before; dress it with DressPreviewCar.
CarVisualConfigurator* SpawnPreviewCar(SingleObjectRenderScene& scene);

// The tier's body with the given cosmetics (0: none, or one the catalogue lacks: left as it is),
// then the car and everything below it on `layer`.
void DressPreviewCar(CarVisualConfigurator& car, const CarTier& tier, int skinId, int tireId, int neonId, int layer);

}  // namespace game
