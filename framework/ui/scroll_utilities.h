#pragma once
// Routines that scroll a list until an element is in view (a prize row, a boss on the map).
// The caller starts them on a component: component.StartRoutine(ScrollUtilities::...).
#include <functional>

#include "engine/core/routine.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace framework::ScrollUtilities {

// Moves the content so that `item` comes to the middle of the viewport's height over `duration`
// seconds; with `clampCheck`, stops where the content would leave its scroll range.
engine::Routine ScrollToElementByYRoutine(engine::ScrollRect& scroll, engine::RectTransform& item, float duration,
                                          std::function<void()> onFinish, bool clampCheck);
// The same across, always stopping at the range's ends.
engine::Routine ScrollToElementByXRoutine(engine::ScrollRect& scroll, engine::RectTransform& item, float duration,
                                          std::function<void()> onFinish);

}  // namespace framework::ScrollUtilities
