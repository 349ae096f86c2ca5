#pragma once
// The standard controls: a button, a toggle (with its group) and a slider.
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  // Raised on a click while interactable.
  Event<>& onClick() { return onClick_; }
  void OnPointerClick(PointerEventData& data) override;

  template <class V>
  void visit(V& v) {
    Selectable::visit(v);
  }

 private:
  Event<> onClick_;
};

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes; within a group, turning one on turns the others off.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Event<bool>& onValueChanged() { return onValueChanged_; }
  // Shown while on (the check mark).
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Ref<Graphic> graphic);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(Ref<ToggleGroup> group);

  void OnPointerClick(PointerEventData& data) override;

  template <class V>
  void visit(V& v) {
    Selectable::visit(v);
    v("isOn", isOn_);
    v("graphic", graphic_);
    v("group", group_);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Apply(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
  Event<bool> onValueChanged_;
};

class ToggleGroup final : public Component {
 public:
  // Whether the last toggle on may be switched off.
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  template <class V>
  void visit(V& v) {
    v("allowSwitchOff", allowSwitchOff_);
  }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  void NotifyToggleOn(const Toggle& toggle);

  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);
  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  // The fill stretches from the start to the value; the handle sits at it. Both lie in the same
  // parent rectangle, which the drag measures against.
  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(Ref<RectTransform> rect);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(Ref<RectTransform> rect);
  Event<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  template <class V>
  void visit(V& v) {
    Selectable::visit(v);
    v("fillRect", fillRect_);
    v("handleRect", handleRect_);
    v("direction", direction_);
    v("minValue", minValue_);
    v("maxValue", maxValue_);
    v("wholeNumbers", wholeNumbers_);
    v("value", value_);
  }

 protected:
  void OnCreate() override;

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void DragTo(const PointerEventData& data);

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Event<float> onValueChanged_;
};

}  // namespace engine
