/*
 * Turns the ObstacleLook components under an object into drawn meshes. DressObstacles collects
 * them, builds a mesh with ShapeMesh for the first look of a given shape, size and colour, and
 * reuses it from a map for the later ones. The map lives for one call, so separate calls share
 * neither meshes nor material.
 */
#include "game/flow/level_look/obstacle_dressing.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"
#include "game/race/obstacles/obstacle_look.h"
#include "game/race/track/level_prefab_config.h"

namespace game {
namespace {

using game::ObstacleShape;

engine::Color32 ToColor32(engine::Color c) { return engine::Color32::From(c); }

// Every shape stands on its origin, its front along +z.
std::shared_ptr<engine::Mesh> ShapeMesh(const game::ObstacleLook& look) {
  const engine::Color32 color = ToColor32(look.color);
  const engine::Vector3 size = look.size;
  engine::MeshBuilder builder;
  switch (look.shape) {
    case ObstacleShape::Cone:  // a row of three cones on their white-striped bases
      // The cones stand at -size.x / 3, 0 and size.x / 3, so a width of 3 puts them 1 apart. The
      // base is 0.06 thick and the cone starts on top of it, which brings the tip to size.y;
      // size.y therefore has to exceed 0.06.
      for (int i = -1; i <= 1; ++i) {
        const engine::Vector3 base{static_cast<float>(i) * size.x / 3.0f, 0.0f, 0.0f};
        builder.AddBox(base + engine::Vector3{0.0f, 0.03f, 0.0f}, {size.z, 0.06f, size.z}, {240, 240, 240, 255});
        builder.AddCone(base + engine::Vector3{0.0f, 0.06f, 0.0f}, size.z * 0.4f, size.y - 0.06f, 10, color);
      }
      break;
    case ObstacleShape::Barrel:
      builder.AddCylinder({0.0f, 0.0f, 0.0f}, size.x * 0.5f, size.y, 12, color, color);
      break;
    case ObstacleShape::Post:
      builder.AddCylinder({0.0f, 0.0f, 0.0f}, size.x * 0.5f, size.y, 8, color, color);
      break;
    case ObstacleShape::Box:
    case ObstacleShape::Sign:
    case ObstacleShape::Lamp:
      // The box is placed by its centre, so it is raised by half its height: one 2 high is centred
      // at 1 and its underside rests at 0.
      builder.AddBox({0.0f, size.y * 0.5f, 0.0f}, size, color);
      break;
  }
  return builder.Finish("Obstacle");
}

}  // namespace

void DressObstacles(game::LevelPrefabConfig& level) { DressObstacles(level.gameObject()); }

void DressObstacles(engine::GameObject& root) {
  const std::vector<game::ObstacleLook*> looks = root.GetComponentsInChildren<game::ObstacleLook>(true);
  if (looks.empty()) return;
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetName("Obstacles");
  using Key = std::tuple<int, float, float, float, uint32_t>;
  std::map<Key, std::shared_ptr<engine::Mesh>> meshes;
  for (game::ObstacleLook* look : looks) {
    const engine::Color32 c = ToColor32(look->color);
    // Sizes are compared exactly, while the colour is packed as four bytes, so colours that round
    // to the same bytes share a mesh.
    const Key key{static_cast<int>(look->shape), look->size.x, look->size.y, look->size.z,
                  (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a};
    auto found = meshes.find(key);
    if (found == meshes.end()) found = meshes.emplace(key, ShapeMesh(*look)).first;
    if (found->second == nullptr) continue;
    engine::GameObject& object = look->gameObject();
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(found->second);
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  }
}

}  // namespace game
