/*
 * Turns clicks and drags into control state, shows that state and then tells the listeners. A
 * toggle changes through Apply, which checks whether its group lets it go off and has the group
 * turn the others off; those calls come back into Apply of the other toggles while allowSwitchOff_
 * is raised. Once created, a slider changes its value through Set, which clamps it, moves the fill
 * and handle anchors and raises the event only on a real change. State is stored before listeners
 * run, so they read the new value.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/scalar.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) onClick_.Invoke();
}

void Toggle::OnCreate() {
  Selectable::OnCreate();
  if (ToggleGroup* group = group_.get()) group->Register(*this);
  // A toggle that starts on has not passed through Apply, so the group hears of it here and turns
  // the others off.
  if (isOn_ && group_) group_->NotifyToggleOn(*this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = group_.get()) group->Unregister(*this);
}

void Toggle::SetGraphic(Ref<Graphic> graphic) {
  graphic_ = std::move(graphic);
  ShowGraphic();
}

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  if (ToggleGroup* old = group_.get()) old->Unregister(*this);
  group_ = std::move(group);
  if (ToggleGroup* now = group_.get()) {
    now->Register(*this);
    if (isOn_) now->NotifyToggleOn(*this);
  }
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::Apply(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* group = group_.get();
  // The group keeps one on unless it allows none.
  if (!on && group != nullptr && !group->allowSwitchOff() && isActiveAndEnabled()) return;
  // Stored before the group is told, so the group already counts this toggle as on while the
  // others go off. Their listeners therefore run before this toggle's own.
  isOn_ = on;
  if (on && group != nullptr) group->NotifyToggleOn(*this);
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::NotifyToggleOn(const Toggle& on) {
  const bool allow = allowSwitchOff_;
  allowSwitchOff_ = true;  // so the others may go off
  // Walks a copy, because a listener run by SetIsOn may register or unregister toggles and so
  // invalidate iterators into toggles_.
  for (Toggle* toggle : std::vector<Toggle*>(toggles_))
    if (toggle != &on && toggle->isOn()) toggle->SetIsOn(false);
  // Puts back the saved setting rather than false, so a group that allows switching off keeps
  // doing so.
  allowSwitchOff_ = allow;
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = allowSwitchOff_;
  allowSwitchOff_ = true;
  for (Toggle* toggle : std::vector<Toggle*>(toggles_)) toggle->SetIsOn(false);
  allowSwitchOff_ = allow;
}

void Slider::OnCreate() {
  Selectable::OnCreate();
  value_ = Clamp(value_);
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // Ordering the ends first lets a slider run backwards: minimum 10 and maximum 0 still clamp to
  // 0..10.
  float v = Mathf::Clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) v = Mathf::Round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  if (v == value_) {
    // The visuals can be stale although the value is not: with value 5, raising the maximum from
    // 10 to 20 moves the handle from 0.5 to 0.25.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue_, maxValue_, value)); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // Setting the current value again pulls it into the new range, and listeners hear of it if that
  // changed it.
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> rect) {
  fillRect_ = std::move(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> rect) {
  handleRect_ = std::move(rect);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const float t = normalizedValue();
  // Replaces only the coordinate along the slider's axis, so the anchors across it keep their
  // layout.
  auto along = [&](Vector2 v, float value) {
    (vertical ? v.y : v.x) = value;
    return v;
  };
  if (RectTransform* fill = fillRect_.get()) {
    // Reversed directions grow from the far end: at t = 0.3 the fill spans 0.7..1 and the handle
    // sits at 0.7.
    fill->SetAnchorMin(along(fill->anchorMin(), reversed ? 1.0f - t : 0.0f));
    fill->SetAnchorMax(along(fill->anchorMax(), reversed ? 1.0f : t));
  }
  if (RectTransform* handle = handleRect_.get()) {
    const float at = reversed ? 1.0f - t : t;
    handle->SetAnchorMin(along(handle->anchorMin(), at));
    handle->SetAnchorMax(along(handle->anchorMax(), at));
  }
}

void Slider::DragTo(const PointerEventData& data) {
  if (!IsInteractable()) return;
  RectTransform* area = nullptr;
  // The loop does not stop at the first match, so the handle's parent wins over the fill's when
  // both exist.
  for (RectTransform* part : {fillRect_.get(), handleRect_.get()})
    if (part != nullptr && part->transform().parent() != nullptr)
      area = part->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (area == nullptr) area = GetComponent<RectTransform>();
  if (area == nullptr) return;
  const Canvas* canvas = GetComponentInParent<Canvas>();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position,
                                                                canvas != nullptr ? UiSystem::CameraOf(*canvas) : nullptr, local))
    return;
  const Rect r = area->rect();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const float size = vertical ? r.height : r.width;
  if (size <= 0.0f) return;
  // Subtracting the rectangle's own origin makes this independent of the pivot: x = -100, width
  // 200 and a local x of -40 give 0.3, or 0.7 when reversed.
  float t = Mathf::Clamp01(((vertical ? local.y - r.y : local.x - r.x)) / size);
  if (reversed) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  DragTo(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& data) { DragTo(data); }

}  // namespace engine
