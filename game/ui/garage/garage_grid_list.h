#pragma once
// A garage page's scrolling grid of item cells, made from one cell template under the grid's
// content. A tap on a cell reports the cell's item ID. Cells are destroyed with the engine's
// deferred destroy, so a rebuild asked for inside a cell's own click leaves that click to finish.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/events/game_event.h"
#include "game/ui/garage/garage_item.h"

namespace game {

class GarageGridList : public engine::Component {
 public:
  using ClickCallback = std::function<void(int)>;

  // Null when the template is missing or has no GarageItem (logged).
  GarageItem* SpawnItemWithId(int id);
  void DeleteAllItems();
  // Shows the fade exactly when the list is long enough to scroll.
  void RefreshFade();
  void SetOnClick(ClickCallback callback) { clickCallback = std::move(callback); }
  void SelectItem(int id);
  // The selected look only: the cells' selection state and events stay as they are.
  void SelectItemFake(int id);
  void RemoveNewFromItem(int id);
  void UnlockItem(int id);
  // Brings the cell to the middle of the view over `duration` seconds, then `onFinish`; with no
  // such cell `onFinish` runs at once.
  void ScrollToItem(int id, float duration, std::function<void()> onFinish);

  const std::vector<engine::Ref<GarageItem>>& SpawnedItems() const { return spawnedItems_; }
  GarageItem* FindItem(int id) const;
  engine::ScrollRect* Scroll() const { return scroll.get(); }
  engine::RectTransform* Fade() const { return fade.get(); }
  void SetItemTemplate(engine::TemplateHandle item) { itemTemplate_ = std::move(item); }

  template <class V>
  void visit(V& v) {
    v("itemPrefab", itemPrefab);
    v("scroll", scroll);
    v("spawnPivot", spawnPivot);
    v("fade", fade);
  }

 protected:
  void OnDestroy() override { DeleteAllItems(); }

 private:
  void OnItemClick(SelectableButton* button);

  std::string itemPrefab;  // template path of one cell
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::RectTransform> spawnPivot;
  engine::Ref<engine::RectTransform> fade;
  engine::TemplateHandle itemTemplate_;
  std::vector<engine::Ref<GarageItem>> spawnedItems_;
  ClickCallback clickCallback;
  engine::RoutineHandle scrollRoutine;
};

}  // namespace game
