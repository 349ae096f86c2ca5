#pragma once
// A button that plays its click sound through the sound manager.
#include <string>

#include "framework/ui/animated_button.h"

namespace game {

class AnimatedButtonWithSound : public framework::AnimatedButton {
 public:
  void OnClick() override;
  void SetSoundOnClick(std::string path) { soundOnClick = std::move(path); }

  template <class V>
  void visit(V& v) {
    AnimatedButton::visit(v);
    v("soundOnClick", soundOnClick);
  }

 private:
  std::string soundOnClick = "UI/button_click";
};

}  // namespace game
