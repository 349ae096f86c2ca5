/*
 * Compares Interactable() with the stored state in each Update and calls SetState only when they
 * differ, so the objects are switched once per flip.
 */
#pragma once
// A button whose active and inactive looks follow its interactable flag.
#include "engine/ui/rect_transform.h"
#include "framework/ui/animated_button.h"

namespace game {

class UnlockButton : public framework::AnimatedButton {
 public:
  void SetState(bool active);
  bool IsActiveState() const { return isActiveState; }

  template <class V>
  void visit(V& v) {
    AnimatedButton::visit(v);
    v("activeState", activeState);
    v("inactiveState", inactiveState);
  }

 protected:
  // Applied without comparing: isActiveState starts false, so Update alone would leave the looks
  // of a button that starts non-interactable as authored.
  void OnCreate() override { SetState(Interactable()); }
  void Update() override {
    if (isActiveState != Interactable()) SetState(Interactable());
  }

 private:
  engine::Ref<engine::RectTransform> activeState;
  engine::Ref<engine::RectTransform> inactiveState;
  bool isActiveState = false;
};

}  // namespace game
