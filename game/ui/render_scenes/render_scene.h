#pragma once
// The root of a preview scene: its camera, light and the objects switched with its rendering.
// Hidden previews keep their camera off and their objects inactive, so they cost nothing a frame.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"

namespace game {

class RenderScene : public engine::Component {
 public:
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::Light> Light;
  std::vector<engine::Ref<engine::GameObject>> SceneObjects;

  virtual void DisableRender();
  virtual void EnableRender();
  // The scene's object is active for this frame and the next, so its camera films both, then it
  // goes inactive again.
  void EnableRenderForOneFrame();
  // Null: the camera films the screen (behind the UI).
  void SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture);

  template <class V>
  void visit(V& v) {
    v("Cam", Cam);
    v("Light", Light);
    v("SceneObjects", SceneObjects);
  }

 protected:
  // An unset camera or light is looked up below the scene's object first, then among all loaded
  // objects: a preview must not take over the race camera when it has one of its own.
  void OnCreate() override;

 private:
  engine::Routine HideAfterTwoFrames();
};

}  // namespace game
