#pragma once
// Several single-object previews side by side in one scene (item thumbnails): each new sub-scene
// stands SeedStep units further to the right, so their cameras film only their own object.
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/template.h"
#include "game/ui/render_scenes/render_scene.h"
#include "game/ui/render_scenes/single_object_render_scene.h"

namespace game {

class MultiObjectRenderScene : public RenderScene {
 public:
  static constexpr float SeedStep = 100.0f;

  // A template whose root holds a SingleObjectRenderScene.
  engine::TemplateHandle SubScenePrefab;

  // Null (logged) without a template or when its root holds no SingleObjectRenderScene.
  SingleObjectRenderScene* CreateSubScene();
  const std::vector<engine::Ref<SingleObjectRenderScene>>& SpawnedScenes() const { return spawnedScenes_; }

  template <class V>
  void visit(V& v) {
    RenderScene::visit(v);
  }

 private:
  std::vector<engine::Ref<SingleObjectRenderScene>> spawnedScenes_;
};

}  // namespace game
