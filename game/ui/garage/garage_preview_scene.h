#pragma once
// What the garage needs of the 3D scene its car preview is filmed in: loading, rendering on and
// off, one spawned object under the scene's pivot, and the fake shadow. The preview scenes of the
// rendering module stand behind it (a loader of a single-object scene on the "GarageRender"
// layer); `LocalGaragePreviewScene` is the stand-in that keeps the car in the main scene.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/resources/template.h"

namespace game {

class GaragePreviewScene : public engine::Component {
 public:
  // Starts loading; `onFinish` runs when the scene is ready, never inside the call.
  virtual void Load(std::function<void()> onFinish) = 0;
  virtual bool IsLoading() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual void EnableRender() = 0;
  virtual void DisableRender() = 0;
  // Replaces the object spawned before; null when the scene is not loaded.
  virtual engine::GameObject* Spawn(const engine::Template& prefab) = 0;
  // The scene's shadow under the car; null when it has none.
  virtual engine::GameObject* FakeShadow() const = 0;
};

// The preview's objects under a pivot of its own object, ready a frame after Load. Rendering on
// and off switches the pivot and the shadow.
class LocalGaragePreviewScene : public GaragePreviewScene {
 public:
  void Load(std::function<void()> onFinish) override;
  bool IsLoading() const override { return loading_; }
  bool IsLoaded() const override { return loaded_; }
  void EnableRender() override { SetRendering(true); }
  void DisableRender() override { SetRendering(false); }
  engine::GameObject* Spawn(const engine::Template& prefab) override;
  engine::GameObject* FakeShadow() const override { return fakeShadow.get(); }
  bool IsRendering() const { return rendering_; }

  template <class V>
  void visit(V& v) {
    v("pivot", pivot);
    v("fakeShadow", fakeShadow);
  }

 private:
  engine::Routine LoadRoutine(std::function<void()> onFinish);
  void SetRendering(bool on);

  engine::Ref<engine::GameObject> pivot;
  engine::Ref<engine::GameObject> fakeShadow;
  engine::Ref<engine::GameObject> spawnedObject_;
  bool loading_ = false;
  bool loaded_ = false;
  bool rendering_ = false;
};

}  // namespace game
