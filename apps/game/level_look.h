#pragma once
// The look of a loaded level the baked level object leaves out: the road's material and the walls
// along both road edges, tinted by the level's sky.
namespace game {
class LevelConfig;
class LevelPrefabConfig;
}  // namespace game

namespace game_app {

void DressLevel(game::LevelPrefabConfig& level, const game::LevelConfig& config);

}  // namespace game_app
