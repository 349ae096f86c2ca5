#pragma once
// A scroll view: content moved inside a viewport by dragging, with inertia that decays by
// decelerationRate per second and elastic edges that pull the content back within `elasticity`
// seconds (or clamped, or free). Pair the viewport with a RectMask2D to clip the content.
// The step runs in LateUpdate with the frame's unscaled time.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/rect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.get(); }
  void SetContent(Ref<RectTransform> content) { content_ = std::move(content); }
  // The visible area; its own rectangle when unset.
  RectTransform* viewport() const;
  void SetViewport(Ref<RectTransform> viewport) { viewport_ = std::move(viewport); }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  bool dragging() const { return dragging_; }

  // 0 at the left / bottom end, 1 at the right / top end.
  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  // The content is larger than the viewport along that axis (a scrollbar would show).
  bool horizontalScrollbarNeeded() const { return ScrollbarNeeded(0); }
  bool verticalScrollbarNeeded() const { return ScrollbarNeeded(1); }
  void StopMovement() { velocity_ = Vector2::zero; }
  // Raised with the normalized position whenever the content moved.
  Event<Vector2>& onValueChanged() { return onValueChanged_; }

  // One step of inertia and elastic return; LateUpdate calls it with the unscaled frame time.
  void Step(float deltaTime);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  template <class V>
  void visit(V& v) {
    v("content", content_);
    v("viewport", viewport_);
    v("horizontal", horizontal_);
    v("vertical", vertical_);
    v("movementType", movementType_);
    v("elasticity", elasticity_);
    v("inertia", inertia_);
    v("decelerationRate", decelerationRate_);
  }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds2 {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  // The viewport's rectangle and the content's, in the viewport's space; the content padded to
  // the viewport's size where smaller (so it rests by its pivot).
  void GetBounds(Bounds2& view, Bounds2& content) const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  float NormalizedPosition(int axis) const;
  bool ScrollbarNeeded(int axis) const;
  bool LocalCursor(const PointerEventData& data, Vector2& local) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  Event<Vector2> onValueChanged_;
};

}  // namespace engine
