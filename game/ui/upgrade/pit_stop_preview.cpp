#include "game/ui/upgrade/pit_stop_preview.h"

#include <utility>

#include "game/ui/render_scenes/pit_stop_render_scene.h"
#include "game/ui/render_scenes/render_scene_handle.h"

namespace game {
namespace {

// The pit-stop scene of a loader: the scene's own animation calls the tier-up's callbacks back at
// OnCarReplce and OnCarLevelUpFinish. The scene films the screen behind the UI.
class ScenePitStopPreview final : public IPitStopPreview {
 public:
  explicit ScenePitStopPreview(RenderSceneLoader& loader) : scene_(&loader) {}

  bool IsLoaded() const override { return scene_.IsLoaded(); }
  void Load(Action onFinish) override { scene_.Load(std::move(onFinish)); }
  void SetCar(int carId, int carTier) override {
    if (PitStopRenderScene* scene = scene_.Get()) scene->SetCar(carId, carTier);
  }
  void PlayUpgradeSpec() override {
    if (PitStopRenderScene* scene = scene_.Get()) scene->PlayUpgradeSpec();
  }
  void PlayUpgradeTier(Action onCarReplace, Action onFinish) override {
    if (PitStopRenderScene* scene = scene_.Get()) scene->PlayUpgradeTier(std::move(onCarReplace), std::move(onFinish));
  }
  void EnableRender() override { scene_.SetRendering(true); }
  void DisableRender() override { scene_.SetRendering(false); }

 private:
  RenderSceneHandle<PitStopRenderScene> scene_;
};

}  // namespace

std::unique_ptr<IPitStopPreview> MakePitStopPreview(RenderSceneLoader& loader) {
  return std::make_unique<ScenePitStopPreview>(loader);
}

}  // namespace game
