#pragma once
// Shows a preview scene in a raw image: when enabled it makes a render texture (512 x 512 by
// default), loads the scene and, once it is there, points the scene's camera at the texture and
// shows the image. When disabled it unloads the scene and drops the texture.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "game/ui/render_scenes/render_scene_loader.h"

namespace game {

class UIRenderSceneImage : public engine::Component {
 public:
  struct Resolution {
    int x = 512;
    int y = 512;
    template <class V>
    void visit(V& v) {
      v("x", x);
      v("y", y);
    }
  };

  engine::Ref<engine::RawImage> img;
  engine::Ref<RenderSceneLoader> sceneLoader;
  bool UnloadOnHide = true;
  bool AutoCreateTexture = true;
  std::shared_ptr<engine::RenderTexture> RendTexture;
  Resolution RenderResolution;

  RenderSceneLoader::SceneId SceneId() const { return sceneLoader ? sceneLoader->Scene : RenderSceneLoader::SceneId{}; }

  template <class V>
  void visit(V& v) {
    v("img", img);
    v("sceneLoader", sceneLoader);
    v("UnloadOnHide", UnloadOnHide);
    v("AutoCreateTexture", AutoCreateTexture);
    v("RenderResolution", RenderResolution);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnSceneLoaded();
};

}  // namespace game
