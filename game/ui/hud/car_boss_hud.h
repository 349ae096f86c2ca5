#pragma once
// The boss's avatar over the boss car.
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/ui/hud/car_labels/car_hud_base.h"

namespace game {

class CarBossHUD : public CarHUDBase {
 public:
  // The avatar of the current boss; the atlas sprite is the last part of its resource path.
  void OnBind(CarActor* car) override;

  template <class V>
  void visit(V& v) {
    CarHUDBase::visit(v);
    v("bossImg", bossImg);
  }

 private:
  engine::Ref<engine::Image> bossImg;
};

}  // namespace game
