#pragma once
// A bar drawn by rectangles stretched across their parent: a size delta of minus the parent's
// width is empty, 0 is full. A highlight rectangle can run ahead of the fill (an upgrade preview).
#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace framework {

class RectProgressBar : public engine::Component {
 public:
  // 0 while the parent has no width yet (before the first layout) or without a fill.
  float Value() const;
  void SetValue(float value);
  float ValueHighlight() const;
  void SetValueHighlight(float value);

  // Kills the running animation where it stands and moves the value from there.
  void SetAnimated(float value, float duration);
  void SetAnimated(float value, float highlightValue, float duration);

  void SetRects(engine::Ref<engine::RectTransform> fillRect, engine::Ref<engine::RectTransform> highlight = nullptr) {
    fill = std::move(fillRect);
    fillHighlight = std::move(highlight);
  }

  template <class V>
  void visit(V& v) {
    v("fill", fill);
    v("fillHighlight", fillHighlight);
  }

 protected:
  void OnDestroy() override;

 private:
  float MaxLength() const;
  float Read(const engine::RectTransform* rect) const;
  void Write(engine::RectTransform* rect, float value) const;

  engine::Ref<engine::RectTransform> fill;
  engine::Ref<engine::RectTransform> fillHighlight;
  engine::Tween valueAnimation;
  engine::Tween highlightAnimation;
};

}  // namespace framework
