#pragma once
// The game's own picture on a billboard that shows no advert (the remote switch is off, or the
// SDK has no advert by the level's name): a chequered flag either side of a gold panel with dark
// speed stripes. Drawn on first use; one material for every billboard.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/texture2d.h"

namespace game {

const std::shared_ptr<engine::Texture2D>& BillboardFixedPicture();
const std::shared_ptr<engine::Material>& BillboardFixedPictureMaterial();

}  // namespace game
