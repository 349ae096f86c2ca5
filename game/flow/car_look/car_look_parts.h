#pragma once
// The look pieces the catalogues name, built in code (our renderer's materials are not template
// fields): tyres "CarTires/Tire_01".."07" and neons "CarNeons/Neon_01".."06", and the
// level-of-detail group that every car body carries for its skin.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/procedural/shapes.h"

namespace game {

// The catalogues' paint slot (CarTier::BaseMaterialIndices): slot 0 of a body renderer stays
// empty, since a body mesh is one part whose trim colours are vertex colours.
inline constexpr int kCarBodyPaintSlot = 1;

// Registers the tyre and neon templates. Calling again changes nothing.
void RegisterCarLookParts();

// Adds "LODs" under `body`: one child "LOD0" with the body mesh of `shape`, drawn by the "CarBody"
// shader with the paint in kCarBodyPaintSlot. Returns the group, for CarBody::CarBodyLODs.
engine::Transform& AddCarBodyLook(engine::GameObject& body, const engine::CarBodyShape& shape);

}  // namespace game
