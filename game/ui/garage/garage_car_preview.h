#pragma once
// The garage's 3D car: the player-car template spawned in the preview scene with its behaviours
// off and dressed by its look configurator in visual-only mode, on the "GarageRender" layer; the
// car's name, tier label ("MAX" when fully upgraded), spec panel and a lock mark for a car not
// received.
// The apply operations log and return false when there is no car yet or the item is unknown;
// nothing is applied then, and the caller stops.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/template.h"
#include "engine/ui/text_label.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/ui/render_scenes/render_scene_handle.h"
#include "game/ui/render_scenes/single_object_render_scene.h"
#include "game/ui/widgets/car_spec_value_panel.h"

namespace game {

class GarageCarPreview : public engine::Component {
 public:
  static constexpr int kFakeShadowNeonId = 1;  // the neon owned from the start

  void Preload();
  void SetShown(bool on);
  void SetCar(int carId, int carTier);
  bool ApplyTire(int tireID);
  bool ApplySkin(int skinID);
  bool ApplyNeon(int neonID);

  bool IsShown() const { return isShown; }
  bool IsSceneLoading() const { return Scene().IsLoading(); }
  bool IsSceneLoaded() const { return Scene().IsLoaded(); }
  engine::GameObject* FakeShadow() const;
  CarVisualConfigurator* Configurator() const { return carConfigurator.get(); }
  int CurrentCarId() const { return currentCarId; }
  engine::TextLabel* CarLabel() const { return carLabel.get(); }
  engine::TextLabel* CarTierLabel() const { return carTierLabel.get(); }
  engine::GameObject* LockedObj() const { return lockedObj.get(); }

  template <class V>
  void visit(V& v) {
    v("carLabel", carLabel);
    v("carTierLabel", carTierLabel);
    v("lockedObj", lockedObj);
    v("carRenderScene", carRenderScene);
    v("specPanel", specPanel);
  }

 private:
  RenderSceneHandle<SingleObjectRenderScene> Scene() const { return RenderSceneHandle<SingleObjectRenderScene>(carRenderScene.get()); }
  void SpawnCar(int carId, int carTier);
  void PutCarOnGarageLayer() const;

  engine::Ref<engine::TextLabel> carLabel;
  engine::Ref<engine::TextLabel> carTierLabel;
  engine::Ref<engine::GameObject> lockedObj;
  engine::Ref<RenderSceneLoader> carRenderScene;
  engine::Ref<CarSpecValuePanel> specPanel;
  engine::Ref<CarVisualConfigurator> carConfigurator;
  bool isShown = false;
  int currentCarId = -1;
};

}  // namespace game
