#pragma once
// The paint's per-car shader values on a car body: the track shadow strip's coordinates and the
// turning reflection, both fed to the renderers below the body's level-of-detail holder.
#include "engine/core/game_object.h"

namespace game {

class CarActor;

// Puts both on a body being built (its template), for the renderers below `lods`.
void AddCarRenderEffects(engine::GameObject& body, engine::Transform& lods);
// Gives the body's effects the car that races it (its set-up).
void LinkCarRenderEffects(engine::GameObject& body, CarActor* car);

}  // namespace game
