/*
 * Combines the groups from an object up to its root: alphas multiply, and one false flag wins.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Resolve(const Transform& transform) {
  State state;
  for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
    const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    // A disabled group is skipped whole, its ignoreParentGroups_ included.
    if (group == nullptr || !group->enabled()) continue;
    state.alpha *= group->alpha_;
    state.interactable = state.interactable && group->interactable_;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
    // Stops only after this group's own values count.
    if (group->ignoreParentGroups_) break;
  }
  return state;
}

}  // namespace engine
