#pragma once
// A button with a selected and an unselected look (tabs, choices). Setting the same selection
// again does nothing; a change applies the look and raises OnSelected.
#include "engine/ui/rect_transform.h"
#include "framework/ui/animated_button.h"

namespace game {

class SelectableButton : public framework::AnimatedButton {
 public:
  framework::GameEvent<SelectableButton*> OnClicked;
  framework::GameEvent<SelectableButton*, bool> OnSelected;

  bool IsSelected() const { return isSelected; }
  void SetIsSelected(bool value);
  virtual void SetSelected(bool isOn);
  void OnClick() override;

  template <class V>
  void visit(V& v) {
    AnimatedButton::visit(v);
    v("unselectedObj", unselectedObj);
    v("selectedObj", selectedObj);
    v("isSelected", isSelected);
  }

 protected:
  void OnCreate() override { SetSelected(isSelected); }

  engine::Ref<engine::RectTransform> unselectedObj;
  engine::Ref<engine::RectTransform> selectedObj;
  bool isSelected = false;
};

}  // namespace game
