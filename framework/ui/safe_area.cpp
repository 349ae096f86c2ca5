/*
 * Turns the screen's safe area into anchors and lets dependent rectangles make up for the space
 * lost. The base class refreshes on creation and one frame after a size change; SafeAreaFitter
 * writes the anchors and raises Refreshed, on which SafeAreaCompensator recomputes its offsets
 * from the fitter's anchors and height.
 */
#include "framework/ui/safe_area.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform.h"

namespace framework {

// Looked up on first use, so a compensator can ask for it before the fitter's OnCreate. The object
// must have a RectTransform.
engine::RectTransform& SafeAreaBaseBehaviour::RectTransform() {
  if (rectTransform == nullptr) rectTransform = GetComponent<engine::RectTransform>();
  return *rectTransform;
}

engine::Rect SafeAreaBaseBehaviour::GetSafeArea() { return engine::Screen::safeArea(); }

void SafeAreaBaseBehaviour::RefreshInternal() {
  // With the default restrictions an all-zero area would put both vertical anchors at 0 and
  // flatten the rectangle.
  if (GetSafeArea() == engine::Rect{}) return;
  Refresh();
}

void SafeAreaBaseBehaviour::OnCreate() {
  if (GetComponent<engine::RectTransform>() == nullptr) {
    engine::Log::Error(engine::Format("{0} needs a RectTransform on its object", TypeName()));
    return;
  }
  dimensionsToken = RectTransform().dimensionsChanged().Subscribe([this] { OnDimensionsChanged(); });
  RefreshInternal();
}

void SafeAreaBaseBehaviour::OnDestroy() {
  // The token is still 0 when OnCreate stopped early for want of a RectTransform.
  if (rectTransform != nullptr && dimensionsToken != 0) rectTransform->dimensionsChanged().Unsubscribe(dimensionsToken);
}

void SafeAreaBaseBehaviour::OnDimensionsChanged() {
  if (!isActiveAndEnabled()) return;
  // Drops a refresh still waiting, so several changes in one frame lead to a single refresh.
  StopAllRoutines();
  StartRoutine(RefreshNextFrame());
}

engine::Routine SafeAreaBaseBehaviour::RefreshNextFrame() {
  co_await engine::Wait::NextFrame();
  RefreshInternal();
}

void SafeAreaFitter::Refresh() {
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!(w > 0.0f && h > 0.0f)) return;
  engine::Rect r = GetSafeArea();
  // Moves the lower edge to 0 and keeps the top: y 100 with height 1800 becomes y 0 with height
  // 1900.
  if (ignoreBottom) r = {r.x, 0.0f, r.width, r.height + r.y};
  if (ignoreSides) r = {0.0f, r.y, w, r.height};
  // Pixels become fractions of the screen: on a height of 2000, y 100 with height 1800 gives
  // vertical anchors 0.05 and 0.95. The default restrictions leave these alone and hold the sides
  // at 0 and 1.
  const engine::Vector2 anchorMin{std::min(r.x / w, minAnchorRestriction.x), std::min(r.y / h, minAnchorRestriction.y)};
  const engine::Vector2 anchorMax{std::max((r.x + r.width) / w, maxAnchorRestriction.x),
                                  std::max((r.y + r.height) / h, maxAnchorRestriction.y)};
  engine::RectTransform& rect = RectTransform();
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  Refreshed.Invoke();
}

void SafeAreaCompensator::OnEnable() {
  if (SafeAreaFitter* fitter = safeAreaFitter.get()) fitter->Refreshed.Subscribe({this, &SafeAreaCompensator::Refresh});
  // The fitter may have refreshed before this subscription, so its present state is applied at
  // once.
  Refresh();
}

void SafeAreaCompensator::OnDisable() {
  if (SafeAreaFitter* fitter = safeAreaFitter.get()) fitter->Refreshed.Unsubscribe({this, &SafeAreaCompensator::Refresh});
}

void SafeAreaCompensator::Refresh() {
  SafeAreaFitter* fitter = safeAreaFitter.get();
  if (fitter == nullptr) return;
  if (rectTransform == nullptr) rectTransform = GetComponent<engine::RectTransform>();
  if (rectTransform == nullptr) return;
  // The layout is remembered once, before the first change; each refresh starts from it, so
  // repeated refreshes do not add up.
  if (!isInitialized) {
    initOffsetMin = rectTransform->offsetMin();
    initOffsetMax = rectTransform->offsetMax();
    initAnchoredPosition = rectTransform->anchoredPosition();
    isInitialized = true;
  }
  const engine::RectTransform& fitterRect = fitter->RectTransform();
  const float anchorSpan = fitterRect.anchorMax().y - fitterRect.anchorMin().y;
  // Coinciding anchors say nothing about the parent's height: the offsets stay as they are.
  if (!(anchorSpan > 0.0f)) return;
  const float fitterHeight = fitterRect.rect().height;
  // A fitter 1800 high over an anchor span of 0.9 means a parent 2000 high, provided the fitter
  // adds no size of its own beyond its anchors.
  const float parentHeight = fitterHeight / anchorSpan;
  switch (compensationMode) {
    case SafeAreaCompensationMode::Top:
      rectTransform->SetOffsetMax({initOffsetMax.x, initOffsetMax.y + parentHeight - fitterHeight});
      break;
    case SafeAreaCompensationMode::Bottom: {
      const float bottom = parentHeight * fitterRect.anchorMin().y;
      // From the remembered start every time: moving the anchored position shifts the lower edge
      // too, and without this each refresh would stretch the rectangle further down.
      rectTransform->SetOffsetMin(initOffsetMin);
      rectTransform->SetOffsetMax({initOffsetMax.x, initOffsetMax.y + bottom});
      // With a bottom inset of 100 the rectangle has grown by 100; moving it down by 50 keeps the
      // top edge in place for a centred pivot and lowers the bottom edge by 100.
      rectTransform->SetAnchoredPosition(initAnchoredPosition + engine::Vector2{0.0f, -0.5f * bottom});
      break;
    }
    case SafeAreaCompensationMode::None:
      break;
  }
}

}  // namespace framework
