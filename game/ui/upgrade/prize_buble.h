#pragma once
// A prize bubble over the upgrade screen's tier bar: the prize waiting at a stick, with its amount.
// When the prize is won it plays its authored effect and goes a moment later.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/action_list.h"
#include "engine/ui/text_label.h"
#include "game/data/catalogues/car_tier.h"

namespace game {

class PrizeBuble : public engine::Component {
 public:
  const CarUpgradePrize& Prize() const { return prize_; }
  void BindPrize(const CarUpgradePrize& prize);
  void SelfDestroyWithEffect();

  template <class V>
  void visit(V& v) {
    v("valueTxt", valueTxt);
    v("destroyDelay", destroyDelay);
    v("onDestroy", onDestroy);
  }

 private:
  engine::Ref<engine::TextLabel> valueTxt;
  float destroyDelay = 1.0f;
  engine::ActionList onDestroy;
  CarUpgradePrize prize_;
};

}  // namespace game
