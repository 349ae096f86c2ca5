#pragma once
// The race HUD: the player car's speed (number and fill against the car tier's top speed), a
// progress bar for one-lap races or the lap counter for longer ones, the player's place and
// optionally the level number. It only listens to the race's events while it is active; the bar
// eases toward the progress on the LateUpdate layer.
#include <memory>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "framework/ui/progress_bar_widget.h"
#include "game/ui/gameplay_screen_ui_parameters.h"
#include "game/ui/hud/whole_number_label.h"
#include "game/ui/windows/ui_animated_window_base.h"

namespace game {

class LapIndicatorUI;
class PlayerPlaceIndicator;

class GameplayScreenUI : public UIAnimatedWindowBase {
 public:
  using Parameters = GameplayScreenUIParameters;

  void InitInternal() override;
  // Only GameplayScreenUI.Parameters; another record is logged and changes nothing.
  void ApplyWindowParameters(const std::shared_ptr<UIWindowParameters>& parameters) override;

  template <class V>
  void visit(V& v) {
    UIAnimatedWindowBase::visit(v);
    v("levelNumberIndicator", levelNumberIndicator);
    v("levelProgressBarUI", levelProgressBarUI);
    v("valueSmoothingTime", valueSmoothingTime);
    v("carSpeedLabel", carSpeedLabel);
    v("carSpeedFillImg", carSpeedFillImg);
    v("placeIndicator", placeIndicator);
    v("lapNumberIndicator", lapNumberIndicator);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelProgressChanged(float progress);
  void OnPlayerCarSpeedChanged(float speed);
  void OnLapCompletedByPlayer(int lapsCompleted);

  engine::Ref<engine::GameObject> levelNumberIndicator;
  engine::Ref<framework::ProgressBarWidget> levelProgressBarUI;
  float valueSmoothingTime = 0.25f;
  engine::Ref<engine::TextLabel> carSpeedLabel;
  engine::Ref<engine::Image> carSpeedFillImg;
  engine::Ref<PlayerPlaceIndicator> placeIndicator;
  engine::Ref<LapIndicatorUI> lapNumberIndicator;
  std::shared_ptr<Parameters> windowParameters;
  std::unique_ptr<framework::ProgressBarWidgetValueDamper> progressBarWidgetValueDamper;
  WholeNumberLabel speedText_;
  bool listening_ = false;
};

}  // namespace game
