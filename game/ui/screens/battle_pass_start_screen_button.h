#pragma once
// The start screen's season-pass button: hidden when the season pass is switched off, or while no
// season-pass window stands under the windows layer; a click makes that window the current screen.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/ui/animated_button.h"

namespace game {

class BattlePassStartScreenButton : public engine::Component {
 public:
  static constexpr const char* kBattlePassWindow = "BattlePassScreenUI";

  template <class V>
  void visit(V& v) {
    v("battlePassButton", battlePassButton);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnBattlePassButtonClicked();

  engine::Ref<framework::AnimatedButton> battlePassButton;
  bool enabledByParameters_ = false;
};

}  // namespace game
