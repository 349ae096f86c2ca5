/*
 * Gives the loaded level's road its material and builds a wall along each road edge, taking the
 * edges from the first and last point of every road slice. Both colours are blended towards the
 * level's sky colour. The two steps are independent: a level without a road surface still gets
 * walls, and one with fewer than two slices still gets its road material.
 */
#include "apps/game/level_look.h"

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/road_mesh.h"
#include "game/data/catalogues/level_config.h"
#include "game/race/track/level_prefab_config.h"
#include "game/race/track/road_surface.h"

namespace game_app {
namespace {

constexpr float kWallHeight = 1.2f;

void AddWall(engine::GameObject& parent, const std::vector<engine::Vector3>& line, engine::Color32 color, bool looped,
             const std::shared_ptr<engine::Material>& material) {
  std::shared_ptr<engine::Mesh> mesh = engine::WallMesh(line, kWallHeight, color, looped);
  // Without a mesh no object is created, so no empty wall hangs under the level.
  if (mesh == nullptr) return;
  engine::GameObject* wall = engine::GameObject::Create("WallLook", &parent.transform());
  wall->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  wall->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

engine::Color32 Tint(engine::Color base, engine::Color sky, float amount) {
  const engine::Color c = engine::Color::Lerp(base, sky, amount);
  return engine::Color32::From(c);
}

}  // namespace

void DressLevel(game::LevelPrefabConfig& level, const game::LevelConfig& config) {
  if (game::RoadSurface* road = level.GetComponentInChildren<game::RoadSurface>(true)) {
    if (auto* renderer = road->gameObject().GetComponent<engine::MeshRenderer>()) {
      auto material = std::make_shared<engine::Material>("Road");
      material->SetColor(engine::Color::Lerp({0.32f, 0.33f, 0.36f, 1.0f}, config.skyBoxMaterial, 0.15f));
      renderer->SetSharedMaterial(std::move(material));
    }
  }
  const std::vector<game::RoadSlice>& slices = level.RoadSlices();
  if (slices.size() < 2) return;
  std::vector<engine::Vector3> left;
  std::vector<engine::Vector3> right;
  left.reserve(slices.size());
  right.reserve(slices.size());
  for (const game::RoadSlice& slice : slices) {
    // One empty slice drops both walls; leaving out just that slice would join its neighbours
    // straight across the gap.
    if (slice.points.empty()) return;
    left.push_back(slice.points.front().position);
    right.push_back(slice.points.back().position);
  }
  // Both walls share this material, which stays untinted: the tint goes into the wall meshes.
  auto material = std::make_shared<engine::Material>("Lit");
  const engine::Color32 color = Tint({0.85f, 0.85f, 0.82f, 1.0f}, config.skyBoxMaterial, 0.3f);
  AddWall(level.gameObject(), left, color, level.IsRaceTrackLooped(), material);
  AddWall(level.gameObject(), right, color, level.IsRaceTrackLooped(), material);
}

}  // namespace game_app
