#pragma once
// The level-failed window: "next" turns its input off and, once the button's click animation has
// played, changes the level.
#include "engine/core/object.h"
#include "framework/ui/animated_button.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class GameOverScreenUI : public UIAnimatedWindowBase {
 public:
  void InitInternal() override;
  void Show(std::shared_ptr<UIWindowParameters> parameters) override;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("nextButton", nextButton);
  }

 protected:
  void OnDestroy() override;

 private:
  void OnNextClicked();
  void OnNextClickAnimationCompleted();

  engine::Ref<framework::AnimatedButton> nextButton;
  bool nextClicked_ = false;  // this showing's "next" was pressed
  bool finished_ = false;     // this showing has started the transition
};

}  // namespace game
