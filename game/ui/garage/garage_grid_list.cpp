/*
 * Builds and drives the cells of a garage grid. Each spawned cell is kept in spawnedItems_ and
 * subscribed to OnItemClick, which turns a tap into an item ID for the callback. The grid itself
 * doesn't change the selection on a tap, so the callback's owner has to call SelectItem. Lookups
 * and updates scan that list and skip cells that are already gone.
 */
#include "game/ui/garage/garage_grid_list.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "engine/ui/canvas.h"
#include "framework/ui/scroll_utilities.h"

namespace game {

GarageItem* GarageGridList::SpawnItemWithId(int id) {
  // Loads the template on the first spawn and keeps it; one set through SetItemTemplate takes
  // precedence over the path.
  if (!itemTemplate_ && !itemPrefab.empty() && engine::ResourceStore::Exists())
    itemTemplate_ = engine::ResourceStore::Current().Load<engine::Template>(itemPrefab);
  if (!itemTemplate_) {
    engine::Log::Error(engine::Format("[GarageGridList] No cell template at \"{0}\"", itemPrefab));
    return nullptr;
  }
  engine::GameObject* object = itemTemplate_->Instantiate(spawnPivot ? &spawnPivot->transform() : &transform());
  auto* item = object->GetComponent<GarageItem>();
  if (item == nullptr) {
    engine::Log::Error(engine::Format("[GarageGridList] The template \"{0}\" has no GarageItem", itemPrefab));
    engine::Destroy(object);
    return nullptr;
  }
  item->Init(id);
  item->OnClicked.Subscribe({this, &GarageGridList::OnItemClick});
  spawnedItems_.emplace_back(item);
  return item;
}

void GarageGridList::DeleteAllItems() {
  for (const auto& item : spawnedItems_) {
    if (!item) continue;
    // Destruction is deferred, so a cell can outlive this call; once unsubscribed, it no longer
    // reports taps to the grid.
    item->OnClicked.Unsubscribe({this, &GarageGridList::OnItemClick});
    engine::Destroy(&item->gameObject());
  }
  spawnedItems_.clear();
}

void GarageGridList::OnItemClick(SelectableButton* button) {
  auto* item = dynamic_cast<GarageItem*>(button);
  if (item != nullptr && clickCallback) clickCallback(item->ItemId());
}

GarageItem* GarageGridList::FindItem(int id) const {
  for (const auto& item : spawnedItems_)
    if (item && item->ItemId() == id) return item.get();
  return nullptr;
}

void GarageGridList::RefreshFade() {
  if (!fade || !scroll) return;
  engine::Canvas::ForceUpdateCanvases();  // the grid's size after a rebuild or a page switch
  fade->gameObject().SetActive(scroll->verticalScrollbarNeeded());
}

// Visits every cell so that the old selection clears as the new one sets; an ID without a cell
// leaves nothing selected.
void GarageGridList::SelectItem(int id) {
  for (const auto& item : spawnedItems_)
    if (item) item->SetIsSelected(item->ItemId() == id);
}

void GarageGridList::SelectItemFake(int id) {
  for (const auto& item : spawnedItems_)
    if (item) item->SetSelected(item->ItemId() == id);
}

void GarageGridList::RemoveNewFromItem(int id) {
  if (GarageItem* item = FindItem(id); item != nullptr && item->IsNew()) item->SetIsNew(false);
}

void GarageGridList::UnlockItem(int id) {
  if (GarageItem* item = FindItem(id); item != nullptr && item->IsLocked()) item->SetIsLocked(false);
}

void GarageGridList::ScrollToItem(int id, float duration, std::function<void()> onFinish) {
  // Only one scroll may move the view at a time, so the one under way stops first.
  StopRoutine(scrollRoutine);
  scrollRoutine = {};
  GarageItem* item = FindItem(id);
  auto* rect = item != nullptr ? item->GetComponent<engine::RectTransform>() : nullptr;
  // An inactive grid also finishes at once, without scrolling, so a caller waiting on onFinish
  // isn't left hanging.
  if (rect == nullptr || !scroll || !gameObject().activeInHierarchy()) {
    if (onFinish) onFinish();
    return;
  }
  scrollRoutine = StartRoutine(framework::ScrollUtilities::ScrollToElementByYRoutine(*scroll, *rect, duration, std::move(onFinish), true));
}

}  // namespace game
