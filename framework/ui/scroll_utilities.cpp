/*
 * Slides a scroll view's content along one axis towards a target worked out from a chosen item's
 * position. Both public routines pass to one shared coroutine, which lets the layout settle for a
 * frame, measures content and item in the viewport's space, then moves the content once per frame.
 * The finish callback runs when the loop ends, but not when an object it needs has gone.
 */
#include "framework/ui/scroll_utilities.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace framework::ScrollUtilities {

namespace {

// Axis 1 (y) or 0 (x) of a vector.
float On(int axis, engine::Vector3 v) { return axis == 0 ? v.x : v.y; }
float On(int axis, engine::Vector2 v) { return axis == 0 ? v.x : v.y; }

// Handles, not references: the scroll view or the item may go while the routine waits.
engine::Routine ScrollToElement(engine::Ref<engine::ScrollRect> scroll, engine::Ref<engine::RectTransform> item, int axis,
                                float duration, std::function<void()> onFinish, bool clampCheck) {
  engine::Canvas::ForceUpdateCanvases();
  co_await engine::Wait::NextFrame();
  engine::RectTransform* content = scroll ? scroll->content() : nullptr;
  engine::RectTransform* viewport = scroll ? scroll->viewport() : nullptr;
  if (content == nullptr || viewport == nullptr || !item) co_return;

  const engine::Transform& view = viewport->transform();
  const float contentAt = On(axis, view.InverseTransformPoint(content->transform().position()));
  const float itemAt = On(axis, view.InverseTransformPoint(item->transform().position()));
  const float viewSize = On(axis, viewport->rect().size());
  // On y, with the content at 0, the item at -500 and a view 400 high, this gives 500 - 200 = 300.
  float target = contentAt - itemAt - 0.5f * viewSize;
  if (axis == 1) target = std::max(target, 0.0f);
  const float maxPosition = std::max(0.0f, On(axis, content->rect().size()) - viewSize);

  float timer = 0.0f;
  while (timer <= duration) {
    timer += engine::Time::deltaTime();
    content = scroll ? scroll->content() : nullptr;
    if (content == nullptr) co_return;
    engine::Vector2 position = content->anchoredPosition();
    float& moving = axis == 0 ? position.x : position.y;
    // Each step starts from the current position, so the growing factor acts on the distance left:
    // with duration 1 and frames of 0.25, a move from 0 to 100 passes 25, 62.5 and 90.625 before
    // 100. A zero duration uses factor 1.
    moving = engine::Mathf::Lerp(moving, target, duration > 0.0f ? timer / duration : 1.0f);
    content->SetAnchoredPosition(position);
    // Breaking out still reaches onFinish, unlike the co_return exits.
    if (clampCheck && (moving < 0.0f || moving > maxPosition)) break;
    co_await engine::Wait::NextFrame();
  }
  if (onFinish) onFinish();
}

}  // namespace

engine::Routine ScrollToElementByYRoutine(engine::ScrollRect& scroll, engine::RectTransform& item, float duration,
                                          std::function<void()> onFinish, bool clampCheck) {
  // The addresses become handles held by the coroutine, so the references need to be valid only
  // for this call.
  return ScrollToElement(&scroll, &item, 1, duration, std::move(onFinish), clampCheck);
}

engine::Routine ScrollToElementByXRoutine(engine::ScrollRect& scroll, engine::RectTransform& item, float duration,
                                          std::function<void()> onFinish) {
  return ScrollToElement(&scroll, &item, 0, duration, std::move(onFinish), true);
}

}  // namespace framework::ScrollUtilities
