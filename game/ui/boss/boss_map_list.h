#pragma once
// The ladder's scroll list: items made from the item template under the content, in creation
// order, and one scroll routine at a time that brings an item to the middle of the view.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/boss/boss_map_item.h"

namespace game {

class BossMapList : public engine::Component {
 public:
  // Null (logged once) when the item template is missing.
  BossMapItem* SpawnItem();
  // Nothing for an index outside the list.
  void ScrollToItem(int index, float duration, std::function<void()> onFinish);
  void DeleteAllItems();
  const std::vector<engine::Ref<BossMapItem>>& SpawnedItems() const { return spawnedItems_; }
  engine::ScrollRect* Scroll() const { return scroll.get(); }

  template <class V>
  void visit(V& v) {
    v("scroll", scroll);
    v("itemPrefab", itemPrefab);
    v("spawnPivot", spawnPivot);
  }

 private:
  bool LoadItemTemplate();

  engine::Ref<engine::ScrollRect> scroll;
  std::string itemPrefab;  // template path of a BossMapItem
  engine::Ref<engine::RectTransform> spawnPivot;
  engine::TemplateHandle itemTemplate_;
  bool templateMissing_ = false;
  std::vector<engine::Ref<BossMapItem>> spawnedItems_;
  engine::RoutineHandle scrollRoutine;
};

}  // namespace game
