#pragma once
// The lap counter of races of two or more laps: "current / total", the current lap in gold; a new
// lap pulses its size along a curve (a rich-text animation on the Animations layer).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/ui/text_label.h"

namespace framework {
class RichTextTagsAnimation;
}

namespace game {

class LapIndicatorUI : public engine::Component {
 public:
  void SetActive(bool active);
  // Not animated: the format with (100, lapsCompleted, total); animated: the pulse from
  // defaultTextSizePercent to animationMaxTextSizePercent. Either replaces a pulse still running.
  void SetValue(int lapsCompleted, int totalLapsNumber, bool animateValueChange);

  template <class V>
  void visit(V& v) {
    v("lapNumberIndicator", lapNumberIndicator);
    v("lapIndicatorTextFormat", lapIndicatorTextFormat);
    v("valueChangeAnimationCurve", valueChangeAnimationCurve);
    v("valueChangeAnimationTime", valueChangeAnimationTime);
    v("defaultTextSizePercent", defaultTextSizePercent);
    v("animationMaxTextSizePercent", animationMaxTextSizePercent);
  }

 protected:
  void OnDestroy() override;

 private:
  void StopPulse();

  engine::Ref<engine::TextLabel> lapNumberIndicator;
  std::string lapIndicatorTextFormat = "<color=#FEC300><size={0}%>{1}</color><size=60%>/{2}";
  engine::AnimationCurve valueChangeAnimationCurve = engine::AnimationCurve::LinearZeroToOne();
  float valueChangeAnimationTime = 0.4f;
  float defaultTextSizePercent = 100.0f;
  float animationMaxTextSizePercent = 140.0f;
  std::shared_ptr<framework::RichTextTagsAnimation> pulse_;
};

}  // namespace game
