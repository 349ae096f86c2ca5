#pragma once
// What the garage needs of the 3D scene its car preview is filmed in: loading, rendering on and
// off, one spawned object under the scene's pivot, and the fake shadow. The preview scenes of the
// rendering module can stand behind it (a loader of a single-object scene on the "GarageRender"
// layer, shown by a scene image); `LocalGaragePreviewScene` is the game's own small one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/resources/template.h"
#include "engine/ui/raw_image.h"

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
  // The camera films into `texture`.
  virtual void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) = 0;
  // Films this frame and the next, then goes quiet again (thumbnails).
  virtual void EnableRenderForOneFrame() = 0;
};

// A texture size in pixels.
struct RenderResolution {
  int x = 256;
  int y = 256;

  template <class V>
  void visit(V& v) {
    v("x", x);
    v("y", y);
  }
};

// Makes preview scenes side by side, one per item thumbnail.
class GarageThumbnailScenes : public engine::Component {
 public:
  // A loaded scene; null when none can be made.
  virtual GaragePreviewScene* CreateSubScene() = 0;
};

// A camera, a pivot and a shadow far below the track (moved right by `offset`), made a frame
// after Load, filming only the "GarageRender" layer into a texture of `renderResolution` that
// `renderImage` shows. Rendering off switches the camera and the pivot off, so a hidden garage
// costs nothing per frame. The objects go with the component.
class LocalGaragePreviewScene : public GaragePreviewScene {
 public:
  static constexpr float kDepthBelowWorld = -3000.0f;

  void Load(std::function<void()> onFinish) override;
  bool IsLoading() const override { return loading_; }
  bool IsLoaded() const override { return loaded_; }
  void EnableRender() override { SetRendering(true); }
  void DisableRender() override { SetRendering(false); }
  engine::GameObject* Spawn(const engine::Template& prefab) override;
  engine::GameObject* FakeShadow() const override { return fakeShadow_.get(); }
  void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) override;
  void EnableRenderForOneFrame() override;
  // Built and loaded at once, `offset` to the right of the garage's own scene.
  void LoadNow(float offset);
  void SetRenderResolution(RenderResolution size) { renderResolution = size; }

  bool IsRendering() const { return rendering_; }
  engine::Camera* Cam() const { return camera_.get(); }
  engine::GameObject* SpawnedObject() const { return spawnedObject_.get(); }

  template <class V>
  void visit(V& v) {
    v("renderImage", renderImage);
    v("renderResolution", renderResolution);
    v("backgroundColor", backgroundColor);
  }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine LoadRoutine(std::function<void()> onFinish);
  engine::Routine RenderTwoFrames();
  void Build();
  void SetRendering(bool on);

  engine::Ref<engine::RawImage> renderImage;
  RenderResolution renderResolution{512, 512};  // the camera films at its aspect
  engine::Color backgroundColor{0.18f, 0.23f, 0.4f, 1.0f};
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> pivot_;
  engine::Ref<engine::GameObject> fakeShadow_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::GameObject> spawnedObject_;
  std::shared_ptr<engine::RenderTexture> texture_;
  bool loading_ = false;
  bool loaded_ = false;
  bool rendering_ = false;
  float offset_ = 0.0f;
};

// The thumbnail scenes of the game's own kind, each `SeedStep` further right than the one before.
class LocalGarageThumbnailScenes : public GarageThumbnailScenes {
 public:
  static constexpr float SeedStep = 100.0f;

  GaragePreviewScene* CreateSubScene() override;
  const std::vector<engine::Ref<LocalGaragePreviewScene>>& SpawnedScenes() const { return spawnedScenes_; }

  template <class V>
  void visit(V& v) {
    v("renderResolution", renderResolution);
  }

 protected:
  void OnDestroy() override;

 private:
  RenderResolution renderResolution;
  std::vector<engine::Ref<LocalGaragePreviewScene>> spawnedScenes_;
};

}  // namespace game
