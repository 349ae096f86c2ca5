#pragma once
// The bar toward the next unlockable item: one slider per item type (only the current one shows)
// and a percentage label, filled with an ease-in tween.
#include <functional>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/controls.h"
#include "game/data/types/unlockable_item_type.h"
#include "game/ui/widgets/formatted_label.h"

namespace game {

class UnlockProgressBar : public engine::Component {
 public:
  struct ItemTypeSliderPair {
    EUnlockableItemType Type = EUnlockableItemType::Car;
    engine::Ref<engine::Slider> Slider;

    template <class V>
    void visit(V& v) {
      v("Type", Type);
      v("Slider", Slider);
    }
  };

  // A type without a slider shows none (logged); the label still fills.
  void SetType(EUnlockableItemType type);
  // From `start` to `finish` over `duration` seconds (0 or less: the end at once); `onFinish` runs
  // once at the end. A run still going is stopped where it is.
  void SetProgressAnimated(float start, float finish, float duration, std::function<void()> onFinish);

  engine::Slider* currentSlider() const { return currentSlider_.get(); }

  template <class V>
  void visit(V& v) {
    v("progressTxt", progressTxt);
    v("typeToSliderPairs", typeToSliderPairs);
  }

 protected:
  void OnDestroy() override { fill_.Kill(); }

 private:
  void ShowValue(float value);

  engine::Ref<FormattedLabel> progressTxt;
  std::vector<ItemTypeSliderPair> typeToSliderPairs;
  engine::Ref<engine::Slider> currentSlider_;
  float value_ = 0.0f;
  engine::Tween fill_;
};

}  // namespace game
