#pragma once
// The look of a level's obstacles, warning signs and start light: each ObstacleLook gets its mesh
// (one per shape, size and colour, shared) and the scenery material.
namespace game {
class LevelPrefabConfig;
}  // namespace game

namespace game {

void DressObstacles(game::LevelPrefabConfig& level);

}  // namespace game
