#pragma once
// The car offer's preview: a row of car slots showing the offered cars in their base tier.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/ui/render_scenes/render_scene.h"

namespace game {

class ShopRenderScene : public RenderScene {
 public:
  std::vector<engine::Ref<CarVisualConfigurator>> carConfigs;
  engine::Event<int> onPurchaseWithIndex;

  // Slot i shows car ids[i] with the cosmetics it comes with; slots beyond the list keep theirs.
  void SetCars(const std::vector<int>& ids);
  void PlayPurchaseCar(int carIndex) { onPurchaseWithIndex.Invoke(carIndex); }

  template <class V>
  void visit(V& v) {
    RenderScene::visit(v);
    v("carConfigs", carConfigs);
  }
};

}  // namespace game
