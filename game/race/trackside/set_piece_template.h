#pragma once
// The templates that set pieces make copies of (bullets, explosions, spawned objects), named by
// resource path in the level's data.
#include <string>

#include "engine/core/component.h"
#include "engine/resources/template.h"

namespace game {

// Null, with an error naming the owner, when there is no template at `path`.
engine::TemplateHandle LoadSetPieceTemplate(const std::string& path, const engine::Component& owner);

}  // namespace game
