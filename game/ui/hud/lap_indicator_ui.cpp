/*
 * Writes the lap counter's rich text, either at once or through a short size animation. SetValue
 * first ends a pulse still running, so an old animation can't overwrite the new numbers. An
 * animated change hands a new pulse to the Animations layer, and pulse_ keeps a share of it so
 * that the next value or the component's destruction can stop it early.
 */
#include "game/ui/hud/lap_indicator_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/string_format.h"
#include "framework/animations/rich_text_tags_animation.h"
#include "framework/update/update_layer_extensions.h"

namespace game {

void LapIndicatorUI::SetActive(bool active) { gameObject().SetActive(active); }

void LapIndicatorUI::SetValue(int lapsCompleted, int totalLapsNumber, bool animateValueChange) {
  engine::TextLabel* label = lapNumberIndicator.get();
  if (label == nullptr) return;
  StopPulse();
  if (!animateValueChange) {
    // The 100 fills {0}, the size percent: lap 1 of 3 becomes
    // "<color=#FEC300><size=100%>1</color><size=60%>/3" with the default format.
    label->SetText(engine::Format(lapIndicatorTextFormat, 100, lapsCompleted, totalLapsNumber));
    return;
  }
  using framework::RichTextConstantValueAnimationChannel;
  pulse_ = std::make_shared<framework::RichTextTagsAnimation>();
  // The channels stand in placeholder order: {0} is the moving size, {1} and {2} are the lap
  // numbers, held constant while the size changes.
  pulse_->Start(label, lapIndicatorTextFormat, valueChangeAnimationCurve, valueChangeAnimationTime,
                {std::make_shared<framework::RichTextFloatTagAnimationChannel>(defaultTextSizePercent,
                                                                              animationMaxTextSizePercent),
                 std::make_shared<RichTextConstantValueAnimationChannel>(lapsCompleted),
                 std::make_shared<RichTextConstantValueAnimationChannel>(totalLapsNumber)});
  framework::GetUpdater(framework::EUpdateLayer::Animations).AddToUpdate(pulse_);
}

// The layer keeps a stopped pulse only until its next tick.
void LapIndicatorUI::StopPulse() {
  // Stop comes before the reset because the layer holds its own share; dropping pulse_ alone would
  // leave the animation writing to the label.
  if (pulse_ != nullptr) pulse_->Stop();
  pulse_.reset();
}

void LapIndicatorUI::OnDestroy() { StopPulse(); }

}  // namespace game
