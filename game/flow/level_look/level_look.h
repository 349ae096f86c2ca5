#pragma once
// The look of a loaded level the baked level object leaves out: the road's material, the walls
// along both road edges, tinted by the level's sky, the meshes of its scenery pieces, combined
// into a few large meshes so that the scenery costs few draw calls, and the ground under it all
// (level_ground.h).
#include <memory>

#include "engine/math/color.h"
#include "engine/render/mesh.h"
#include "game/race/track/scenery_piece.h"

namespace game {
class LevelConfig;
class LevelPrefabConfig;
}  // namespace game

namespace game {

void DressLevel(game::LevelPrefabConfig& level, const game::LevelConfig& config);

// The shape of one scenery piece at scale 1, standing on its origin; null for an unknown kind or
// variant. It stays within the kind's footprint radius seen from above.
std::shared_ptr<engine::Mesh> SceneryMesh(game::SceneryKind kind, int variant, engine::Color color);

}  // namespace game
