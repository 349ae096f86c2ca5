#pragma once
// The base of controls: an interactable switch (and with it the canvas groups above), tints of
// its target graphic per state, and pressed tracking from pointer events. A press on a control
// that is not interactable is not the UI's: it reaches gameplay touch input.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white;
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  template <class V>
  void visit(V& v) {
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
  }
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Its own switch and every canvas group above it.
  bool IsInteractable() const;
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Ref<Graphic> graphic) { targetGraphic_ = std::move(graphic); }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors) { colors_ = colors; }
  bool isPressed() const { return pressed_; }

  bool ClaimsPointer() const override { return IsInteractable(); }
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  template <class V>
  void visit(V& v) {
    v("interactable", interactable_);
    v("targetGraphic", targetGraphic_);
    v("colors", colors_);
  }

 protected:
  Selectable() = default;
  void OnCreate() override;
  void OnDisable() override;
  // Keeps the target's tint on its state (cheap: a compare when nothing changed).
  void LateUpdate() override;

 private:
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
