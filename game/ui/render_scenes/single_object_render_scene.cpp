/*
 * Swaps the previewed object and keeps a weak handle to the current one, so an object already
 * destroyed elsewhere is simply skipped.
 */
#include "game/ui/render_scenes/single_object_render_scene.h"

namespace game {

engine::GameObject* SingleObjectRenderScene::Spawn(const engine::Template& prefab) {
  if (engine::GameObject* previous = SpawnedObject.get()) engine::Destroy(previous);
  engine::Transform* parent = Pivot ? Pivot.get() : &transform();
  engine::GameObject* spawned = prefab.Instantiate(parent);
  SpawnedObject = spawned;
  return spawned;
}

}  // namespace game
