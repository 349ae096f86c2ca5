#pragma once
// A car standing in a preview scene: the player-car template with everything that drives it
// switched off (scripts, colliders, wheels, sound), its rigid body kinematic, dressed by its look
// configurator in visual-only mode, on the "GarageRender" layer.
#include "engine/core/game_object.h"
#include "game/data/catalogues/car_tier.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/ui/garage/garage_preview_scene.h"

namespace game {

// The spawned car's configurator, wearing `tier`; null (logged) when the scene is not ready or the
// template is missing or has no configurator.
CarVisualConfigurator* SpawnPreviewCar(GaragePreviewScene& scene, const CarTier& tier);
// The object and everything below it onto the "GarageRender" layer.
void PutOnGarageLayer(engine::GameObject& object);

}  // namespace game
