#pragma once
// A preview of one object (the car reveal, the garage's car): the object stands on `Pivot`, with a
// soft shadow under it.
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/template.h"
#include "game/ui/render_scenes/render_scene.h"

namespace game {

class SingleObjectRenderScene : public RenderScene {
 public:
  engine::Ref<engine::Transform> Pivot;
  engine::Ref<engine::GameObject> FakeShadow;
  engine::Ref<engine::GameObject> SpawnedObject;

  // Destroys the object spawned before and puts an instance of `prefab` on the pivot (on the
  // scene's own object without a pivot).
  engine::GameObject* Spawn(const engine::Template& prefab);

  template <class V>
  void visit(V& v) {
    RenderScene::visit(v);
    v("Pivot", Pivot);
    v("FakeShadow", FakeShadow);
  }
};

}  // namespace game
