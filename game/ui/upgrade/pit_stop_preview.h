#pragma once
// What the upgrade screen needs of its 3D pit stop: the preview scene's loader and, once loaded,
// the scene that shows the car, plays a spec upgrade and the tier-up (which calls back when the
// car body is to be swapped and when the animation ends). The screen holds one through this seam
// only, so its tests can drive the tier-up by hand.
#include <functional>
#include <memory>

#include "game/ui/render_scenes/render_scene_loader.h"

namespace game {

class IPitStopPreview {
 public:
  using Action = std::function<void()>;
  virtual ~IPitStopPreview() = default;

  // The scene is there to use.
  virtual bool IsLoaded() const = 0;
  // `onFinish` runs when the scene is ready (IsLoaded by then; not when it could not be loaded),
  // never inside the call.
  virtual void Load(Action onFinish) = 0;

  virtual void SetCar(int carId, int carTier) = 0;
  virtual void PlayUpgradeSpec() = 0;
  virtual void PlayUpgradeTier(Action onCarReplace, Action onFinish) = 0;
  virtual void EnableRender() = 0;
  virtual void DisableRender() = 0;
};

// The game's pit stop: the PitStopRenderScene that `loader` loads.
std::unique_ptr<IPitStopPreview> MakePitStopPreview(RenderSceneLoader& loader);

}  // namespace game
