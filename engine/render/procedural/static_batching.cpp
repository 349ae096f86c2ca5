/*
 * Merges the meshes below a root that share a material, a layer and a grid cell into one object
 * per group. A first pass collects the renderers; a second bakes each group into root space,
 * disables its sources and adds the combined object under the root. The sources are kept, and
 * being disabled they are skipped by a later call.
 */
#include "engine/render/procedural/static_batching.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural/mesh_builder.h"

namespace engine {

int StaticBatching::Combine(GameObject& root, float cellSize) {
  // Written as a negation so that NaN falls back to the default too.
  if (!(cellSize > 0.0f)) cellSize = kDefaultCellSize;
  const Matrix4x4 worldToRoot = root.transform().worldToLocalMatrix();
  using Key = std::tuple<const Material*, int, int, int>;
  struct Group {
    std::shared_ptr<Material> material;
    std::vector<MeshRenderer*> renderers;
  };
  std::map<Key, Group> groups;

  for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    if (!renderer->enabled() || filter == nullptr || filter->sharedMesh() == nullptr) continue;
    // The combined renderer gets one material and no property block, so these would lose their
    // look.
    if (renderer->sharedMaterials().size() != 1 || renderer->sharedMaterial() == nullptr || renderer->HasPropertyBlock())
      continue;
    const Vector3 centre = worldToRoot.MultiplyPoint3x4(renderer->bounds().center);
    // floor keeps cells equal around zero: with size 10, x = -3 falls in cell -1 and x = 3 in cell
    // 0.
    const Key key{renderer->sharedMaterial().get(), renderer->layer(), static_cast<int>(std::floor(centre.x / cellSize)),
                  static_cast<int>(std::floor(centre.z / cellSize))};
    Group& group = groups[key];
    group.material = renderer->sharedMaterial();
    group.renderers.push_back(renderer);
  }

  int made = 0;
  for (auto& [key, group] : groups) {
    MeshBuilder builder;
    for (MeshRenderer* renderer : group.renderers) {
      builder.SetTransform(worldToRoot * renderer->transform().localToWorldMatrix());
      builder.AddMesh(*renderer->GetComponent<MeshFilter>()->sharedMesh());
      renderer->SetEnabled(false);
    }
    GameObject* combined = GameObject::Create("Combined Mesh", &root.transform());
    combined->transform().SetLocalPositionAndRotation(Vector3::zero, Quaternion::identity);
    combined->transform().SetLocalScale(Vector3::one);
    combined->SetLayer(std::get<1>(key));
    combined->AddComponent<MeshFilter>()->SetSharedMesh(builder.Finish("Combined Mesh (" + group.material->name() + ")"));
    combined->AddComponent<MeshRenderer>()->SetSharedMaterial(group.material);
    ++made;
  }
  return made;
}

}  // namespace engine
