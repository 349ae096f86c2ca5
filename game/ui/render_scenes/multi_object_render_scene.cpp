/*
 * Instantiates single-object preview scenes from one template as children of this scene and
 * spreads them out to the right. The list of spawned scenes also serves as the counter for the
 * next position.
 */
#include "game/ui/render_scenes/multi_object_render_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace game {

SingleObjectRenderScene* MultiObjectRenderScene::CreateSubScene() {
  if (SubScenePrefab == nullptr) {
    engine::Log::Error(engine::Format("[{0}] has no sub-scene template.", gameObject().name()));
    return nullptr;
  }
  engine::GameObject* instance = SubScenePrefab->Instantiate(&transform());
  auto* subScene = instance->GetComponent<SingleObjectRenderScene>();
  if (subScene == nullptr) {
    engine::Log::Error(engine::Format("[{0}] Sub-scene template \"{1}\" holds no SingleObjectRenderScene.",
                                      gameObject().name(), SubScenePrefab->path()));
    // The instance is already in the scene, so it is destroyed before failing. It never enters the
    // list and takes up no position.
    engine::Destroy(instance);
    return nullptr;
  }
  spawnedScenes_.emplace_back(subScene);
  // The new scene is already in the list, so the first one moves 2 steps, or 200 units, and the
  // second 300. Entries are not removed, so positions aren't reused.
  const float steps = static_cast<float>(spawnedScenes_.size() + 1);
  instance->transform().SetPosition(instance->transform().position() + engine::Vector3::right * (steps * SeedStep));
  return subScene;
}

}  // namespace game
