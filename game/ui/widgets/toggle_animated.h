#pragma once
// An on/off switch that only reports clicks: its owner decides, applies and saves the new state,
// then calls SetToggle, which plays the state's animation.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/events/game_event.h"
#include "framework/ui/animated_button.h"

namespace game {

class ToggleAnimated : public engine::Component {
 public:
  framework::GameEvent<> OnClick;

  bool IsOn() const { return isOn_; }
  void SetToggle(bool isOn);

  template <class V>
  void visit(V& v) {
    v("clickBtn", clickBtn);
    v("anim", anim);
    v("onAnimName", onAnimName);
    v("offAnimName", offAnimName);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ForwardClick() { OnClick.Invoke(); }

  engine::Ref<framework::AnimatedButton> clickBtn;
  engine::Ref<engine::Animator> anim;
  std::string onAnimName = "On";
  std::string offAnimName = "Off";
  bool isOn_ = true;
};

}  // namespace game
