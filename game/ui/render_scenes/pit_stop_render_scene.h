#pragma once
// The upgrade window's pit stop: the player's car on a lift. A spec upgrade plays a short effect;
// a tier change drives the car out, swaps the model (OnCarReplce, where the caller changes the
// car), parks it back and finishes (OnCarLevelUpFinish). The scene's animation calls those three
// at its key moments.
#include <functional>

#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/ui/render_scenes/render_scene.h"

namespace game {

class PitStopRenderScene : public RenderScene {
 public:
  engine::Ref<CarVisualConfigurator> car;
  engine::ActionList onUpgradeSpec;
  engine::ActionList onUpgradeTierStart;
  engine::ActionList onUpgradeTierReplace;
  engine::ActionList onUpgradeTierParkBack;
  engine::ActionList onUpgradeTierFinish;

  CarVisualConfigurator* CurrentCar() const { return car.get(); }
  // The tier's body with the player's selected skin, tyres and neon, on the "PitstopRender" layer.
  void SetCar(int carId, int carTier);
  void PlayUpgradeSpec() { onUpgradeSpec.Invoke(); }
  void PlayUpgradeTier(std::function<void()> onCarReplace, std::function<void()> onFinish);
  void OnCarReplce();
  void OnCarParkBack() { onUpgradeTierParkBack.Invoke(); }
  void OnCarLevelUpFinish();

  template <class V>
  void visit(V& v) {
    RenderScene::visit(v);
    v("car", car);
    v("onUpgradeSpec", onUpgradeSpec);
    v("onUpgradeTierStart", onUpgradeTierStart);
    v("onUpgradeTierReplace", onUpgradeTierReplace);
    v("onUpgradeTierParkBack", onUpgradeTierParkBack);
    v("onUpgradeTierFinish", onUpgradeTierFinish);
  }

 private:
  std::function<void()> carReplaceCallback_;
  std::function<void()> levelUpFinishCallback_;
};

}  // namespace game
