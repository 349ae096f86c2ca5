#pragma once
// Replacing one piece of a car's look (body, tyre, neon) by a new instance of a template, in place.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/resources/template.h"

namespace game {

// The new instance takes the old piece's parent and local position, rotation and scale; the old
// piece is destroyed and `piece` names the new one, which is returned. With no old piece the new
// one stands at `fallbackParent`'s origin.
engine::GameObject* SpawnObjectInstead(engine::Ref<engine::GameObject>& piece, const engine::Template& prefab,
                                       engine::Transform& fallbackParent);

// The template at a resource path named by catalogue data; null (logged) when it is missing.
engine::TemplateHandle LoadLookTemplate(const std::string& path);
void LogMissingLookTemplate(const std::string& path);

}  // namespace game
