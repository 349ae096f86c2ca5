#pragma once
// One rectangle under a parent in one call, for tests and the benchmark's screens.
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace test {

inline engine::RectTransform& MakeRect(engine::Component& parent, const char* name, engine::Vector2 position,
                                       engine::Vector2 size, engine::Vector2 anchorMin = {0.5f, 0.5f},
                                       engine::Vector2 anchorMax = {0.5f, 0.5f}, engine::Vector2 pivot = {0.5f, 0.5f}) {
  auto* rect = engine::GameObject::Create(name, &parent.transform())->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return *rect;
}

}  // namespace test
