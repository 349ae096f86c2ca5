#pragma once
// A bar of discrete sticks (the boss cups, upgrade steps). Sticks are made on demand and only
// hidden when the bar shrinks; ClearAll destroys them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"

namespace game {

class ProgressStickItem : public engine::Component {
 public:
  enum class State { Empty = 0, Fill = 1, Highlight = 2, Lock = 3 };

  void SetState(State state);
  State CurrentState() const { return state_; }

  template <class V>
  void visit(V& v) {
    v("emptyState", emptyState);
    v("fillState", fillState);
    v("highlightState", highlightState);
    v("lockState", lockState);
  }

 private:
  std::vector<engine::Ref<engine::RectTransform>> emptyState;
  std::vector<engine::Ref<engine::RectTransform>> fillState;
  std::vector<engine::Ref<engine::RectTransform>> highlightState;
  std::vector<engine::Ref<engine::RectTransform>> lockState;
  State state_ = State::Empty;
};

class ProgressStickBar : public engine::Component {
 public:
  void SetValue(int current, int max);
  // 1-based; a value outside the spawned sticks changes nothing.
  void HighlightValue(int value);
  void LockAll();
  void ClearAll();
  const std::vector<engine::Ref<ProgressStickItem>>& SpawnedItems() const { return spawnedItems; }
  void SetItemTemplate(engine::TemplateHandle item) { itemTemplate_ = std::move(item); }
  void SetItemParent(engine::Ref<engine::RectTransform> parent) { itemParent = std::move(parent); }

  template <class V>
  void visit(V& v) {
    v("itemParent", itemParent);
    v("itemPrefab", itemPrefab);
  }

 private:
  ProgressStickItem* Spawn();

  engine::Ref<engine::RectTransform> itemParent;
  std::string itemPrefab;  // template path of one stick
  engine::TemplateHandle itemTemplate_;
  std::vector<engine::Ref<ProgressStickItem>> spawnedItems;
};

}  // namespace game
