/*
 * Converts between a 0..1 value and the horizontal size delta of the fill and highlight
 * rectangles. Both are measured against the width of the fill's parent, and the tweens go through
 * the same getters and setters as direct calls.
 */
#include "framework/ui/rect_progress_bar.h"

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace framework {

float RectProgressBar::MaxLength() const {
  const engine::RectTransform* rect = fill.get();
  const engine::Transform* parent = rect != nullptr ? rect->transform().parent() : nullptr;
  const auto* parentRect = parent != nullptr ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  // The size delta equals the parent's width only while the parent's left and right anchors
  // coincide.
  return parentRect != nullptr ? parentRect->sizeDelta().x : 0.0f;
}

float RectProgressBar::Read(const engine::RectTransform* rect) const {
  const float maxLength = MaxLength();
  if (rect == nullptr || !(maxLength > 0.0f)) return 0.0f;
  // Inverse of Write: in a parent 200 wide, 0.25 is written as -150 and read back as (-150 + 200)
  // / 200. Neither direction clamps.
  return (rect->sizeDelta().x + maxLength) / maxLength;
}

void RectProgressBar::Write(engine::RectTransform* rect, float value) const {
  if (rect == nullptr) return;
  rect->SetSizeDelta({(value - 1.0f) * MaxLength(), rect->sizeDelta().y});
}

float RectProgressBar::Value() const { return Read(fill.get()); }
void RectProgressBar::SetValue(float value) { Write(fill.get(), value); }
float RectProgressBar::ValueHighlight() const { return Read(fillHighlight.get()); }
void RectProgressBar::SetValueHighlight(float value) { Write(fillHighlight.get(), value); }

void RectProgressBar::SetAnimated(float value, float duration) {
  // Two live tweens would both write the fill each frame, so the old one goes first. A running
  // highlight animation is left alone here.
  valueAnimation.Kill();
  valueAnimation = engine::Tweens::To([this] { return Value(); }, [this](float v) { SetValue(v); }, value, duration);
  valueAnimation.SetTarget(*this);
}

void RectProgressBar::SetAnimated(float value, float highlightValue, float duration) {
  SetAnimated(value, duration);
  highlightAnimation.Kill();
  highlightAnimation = engine::Tweens::To([this] { return ValueHighlight(); }, [this](float v) { SetValueHighlight(v); },
                                          highlightValue, duration);
  highlightAnimation.SetTarget(*this);
}

void RectProgressBar::OnDestroy() {
  // The tweens' lambdas hold a bare this, so they must not outlive the component.
  valueAnimation.Kill();
  highlightAnimation.Kill();
}

}  // namespace framework
