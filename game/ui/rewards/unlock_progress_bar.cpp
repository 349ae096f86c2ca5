/*
 * One value drives both the slider and the label: ShowValue writes it to them, and the tween reads
 * it back through value_. SetType should come before a fill, since the fill moves whichever slider
 * was chosen last.
 */
#include "game/ui/rewards/unlock_progress_bar.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/math/scalar.h"
#include "framework/utils/enum_table.h"

namespace game {

void UnlockProgressBar::SetType(EUnlockableItemType type) {
  currentSlider_ = nullptr;
  for (const ItemTypeSliderPair& pair : typeToSliderPairs) {
    if (pair.Type == type && pair.Slider) {
      currentSlider_ = pair.Slider;
      break;
    }
  }
  // Sliders are compared rather than types, so one shared by two types stays visible for either.
  for (const ItemTypeSliderPair& pair : typeToSliderPairs)
    if (pair.Slider) pair.Slider->gameObject().SetActive(pair.Slider == currentSlider_);
  if (!currentSlider_)
    engine::Log::Error(engine::Format("[UnlockProgressBar] No slider for the item type {0}", framework::EnumMemberName(type)));
}

void UnlockProgressBar::ShowValue(float value) {
  value_ = value;
  if (currentSlider_) currentSlider_->SetValue(value);
  // The label takes whole percents: 0.456 becomes 45.6 and shows as 46.
  if (progressTxt) progressTxt->SetLabelTextArgs(engine::Mathf::RoundToInt(value * 100.0f));
}

void UnlockProgressBar::SetProgressAnimated(float start, float finish, float duration, std::function<void()> onFinish) {
  fill_.Kill();
  ShowValue(start);
  // The negated test also sends a NaN duration down the immediate path.
  if (!(duration > 0.0f)) {
    ShowValue(finish);
    if (onFinish) onFinish();
    return;
  }
  fill_ = engine::Tweens::To([this] { return value_; }, [this](float v) { ShowValue(v); }, finish, duration);
  fill_.SetEase(engine::Ease::InSine).SetTarget(*this);
  if (onFinish) fill_.OnComplete(std::move(onFinish));
}

}  // namespace game
