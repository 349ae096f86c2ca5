/*
 * Turns the level's baked slices into one indexed mesh and gives it to both drawing and physics.
 * BuildMesh lays down a row of vertices per slice, then joins neighbouring rows with triangles.
 * OnCreate finds the level above this object, keeps the built mesh, and sets up the renderer and
 * collider only when there are triangles.
 */
#include "game/race/track/road_surface.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/track/level_prefab_config.h"

namespace game {

std::shared_ptr<engine::Mesh> RoadSurface::BuildMesh(const LevelPrefabConfig& level, float textureLength) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Road";
  const std::vector<RoadSlice>& slices = level.RoadSlices();
  // The point loop below indexes a fixed number of points per slice, so faulty slices must stop
  // here; the caller gets a mesh with no triangles.
  if (!RoadSlicesMap::FindBakedSlicesFault(slices).empty()) return mesh;
  constexpr int kPoints = kRoadSlicePointCount;
  // Zero or negative lengths become 1, which keeps the division sound; with 10, a slice at 25 m
  // gets v = 2.5.
  const float repeat = textureLength > 0.0f ? textureLength : 1.0f;
  for (const RoadSlice& slice : slices) {
    for (int j = 0; j < kPoints; ++j) {
      const RoadSlicePoint& point = slice.points[static_cast<size_t>(j)];
      mesh->vertices.push_back(point.position);
      mesh->normals.push_back(point.normal);
      mesh->uv.push_back({static_cast<float>(j) / static_cast<float>(kPoints - 1), slice.distanceFromStart / repeat});
    }
  }
  // Written as k + 1 < size because size - 1 would wrap on an unsigned zero. The last slice is not
  // joined to the first.
  for (uint32_t k = 0; k + 1 < slices.size(); ++k) {
    for (uint32_t j = 0; j + 1 < static_cast<uint32_t>(kPoints); ++j) {
      const uint32_t a = k * kPoints + j;  // this slice, left of the quad
      const uint32_t b = a + 1;            // this slice, right
      const uint32_t c = a + kPoints;      // next slice, left
      const uint32_t d = c + 1;            // next slice, right
      // With seven points per slice, k = 1 and j = 2 give triangles 9, 16, 17 and 9, 17, 10,
      // sharing the diagonal.
      mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
    }
  }
  mesh->RecalculateBounds();
  return mesh;
}

void RoadSurface::OnCreate() {
  const LevelPrefabConfig* level = GetComponentInParent<LevelPrefabConfig>(true);
  if (level == nullptr) {
    engine::Log::Error(engine::Format("RoadSurface on {0} has no level root above it.", gameObject().name()));
    return;
  }
  mesh_ = BuildMesh(*level, textureLength);
  // A single slice also ends here: it has vertices but no span.
  if (mesh_->triangles.empty()) return;
  engine::GameObject& object = gameObject();
  engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
  if (filter == nullptr) filter = object.AddComponent<engine::MeshFilter>();
  filter->SetSharedMesh(mesh_);
  if (object.GetComponent<engine::MeshRenderer>() == nullptr) object.AddComponent<engine::MeshRenderer>();
  // The collider gets its mesh before it first enables, on a child made inactive for that.
  engine::GameObject* colliderObject = engine::GameObject::Create("RoadCollider", &object.transform(), false);
  colliderObject->SetLayer(object.layer());
  colliderObject->AddComponent<engine::MeshCollider>()->SetMesh(
      mesh_->vertices, std::vector<int>(mesh_->triangles.begin(), mesh_->triangles.end()));
  colliderObject->SetActive(true);
}

}  // namespace game
