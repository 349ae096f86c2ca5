#pragma once
// What the chest just opened held: an item's picture and name, or an amount of coins.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "game/data/parameters/rewards_and_progression_game_parameters.h"

namespace game {

class ChestRewardPanel : public engine::Component {
 public:
  void ShowReward(const ChestReward& reward);
  void Hide();

  template <class V>
  void visit(V& v) {
    v("itemImg", itemImg);
    v("moneyTxt", moneyTxt);
    v("itemTxt", itemTxt);
    v("moneyRewardObj", moneyRewardObj);
    v("itemRewardObj", itemRewardObj);
  }

 private:
  engine::Ref<engine::Image> itemImg;
  engine::Ref<engine::TextLabel> moneyTxt;
  engine::Ref<engine::TextLabel> itemTxt;
  engine::Ref<engine::RectTransform> moneyRewardObj;
  engine::Ref<engine::RectTransform> itemRewardObj;
};

}  // namespace game
