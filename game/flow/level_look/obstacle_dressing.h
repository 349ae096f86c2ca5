#pragma once
// The look of a level's obstacles, warning signs and start light: each ObstacleLook gets its mesh
// (one per shape, size and colour, shared) and the scenery material.
namespace engine {
class GameObject;
}

namespace game {

class LevelPrefabConfig;

void DressObstacles(LevelPrefabConfig& level);
// The same for every look under `root` (a set piece shown on its own).
void DressObstacles(engine::GameObject& root);

}  // namespace game
