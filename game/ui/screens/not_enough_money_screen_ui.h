#pragma once
// The popup of a purchase the balance cannot pay: the soft- or premium-currency look, close
// buttons, and store buttons shown only when the store may be opened. It never hides itself: the
// record's actions (built by UIController::ShowNoMoneyPopup) do.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/animated_button.h"
#include "game/ui/not_enough_money_screen_ui_parameters.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class NotEnoughMoneyScreenUI : public UIAnimatedWindowBase {
 public:
  using Mode = NotEnoughMoneyScreenUIParameters::Mode;

  void InitInternal() override;
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("moneyModeObj", moneyModeObj);
    v("premiumModeObj", premiumModeObj);
    v("closeBtns", closeBtns);
    v("storeBtns", storeBtns);
    v("storeModeObjs", storeModeObjs);
  }

 protected:
  void OnDestroy() override;
  // The back key acts as the close buttons, once the popup is shown and on top.
  void Update() override;

 private:
  void Finish();
  void GoToStore();

  engine::Ref<engine::RectTransform> moneyModeObj;
  engine::Ref<engine::RectTransform> premiumModeObj;
  std::vector<engine::Ref<framework::AnimatedButton>> closeBtns;
  std::vector<engine::Ref<framework::AnimatedButton>> storeBtns;
  std::vector<engine::Ref<engine::RectTransform>> storeModeObjs;
  std::shared_ptr<NotEnoughMoneyScreenUIParameters> windowParameters;
  bool answered_ = false;  // one answer per showing: a button and the back key may both come
};

}  // namespace game
