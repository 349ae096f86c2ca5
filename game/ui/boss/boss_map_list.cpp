/*
 * Spawns boss rows from a template loaded on first use, remembers them in creation order and
 * scrolls to one by its position. SpawnItem goes through LoadItemTemplate, and the position of
 * each row in spawnedItems_ is the index ScrollToItem expects. DeleteAllItems empties the list,
 * which makes earlier indexes meaningless.
 */
#include "game/ui/boss/boss_map_list.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "framework/ui/scroll_utilities.h"

namespace game {

bool BossMapList::LoadItemTemplate() {
  if (itemTemplate_) return true;
  // A failed load is remembered, so later spawns give up here without loading or logging again.
  if (templateMissing_) return false;
  if (engine::ResourceStore::Exists()) itemTemplate_ = engine::ResourceStore::Current().Load<engine::Template>(itemPrefab);
  if (!itemTemplate_) {
    templateMissing_ = true;
    engine::Log::Error(engine::Format("[BossMapList] No item template at \"{0}\"", itemPrefab));
  }
  return static_cast<bool>(itemTemplate_);
}

BossMapItem* BossMapList::SpawnItem() {
  if (!LoadItemTemplate()) return nullptr;
  engine::Transform* parent = spawnPivot ? &spawnPivot->transform() : &transform();
  engine::GameObject* object = itemTemplate_->Instantiate(parent);
  auto* item = object->GetComponent<BossMapItem>();
  if (item == nullptr) {
    engine::Log::Error(engine::Format("[BossMapList] The template \"{0}\" holds no BossMapItem", itemPrefab));
    // The object already sits under the content, so it is destroyed or an untracked row would stay
    // in the list.
    engine::Destroy(object);
    return nullptr;
  }
  spawnedItems_.emplace_back(item);
  return item;
}

void BossMapList::ScrollToItem(int index, float duration, std::function<void()> onFinish) {
  // Returning here means onFinish never runs, so a caller that waits for it must check the index
  // first.
  if (index < 0 || index >= static_cast<int>(spawnedItems_.size()) || !spawnedItems_[index] || !scroll) return;
  auto* rect = spawnedItems_[index]->GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  // Stops the scroll under way, or two routines would move the same view.
  StopRoutine(scrollRoutine);
  scrollRoutine = StartRoutine(framework::ScrollUtilities::ScrollToElementByYRoutine(*scroll, *rect, duration, std::move(onFinish), false));
}

void BossMapList::DeleteAllItems() {
  // A row may have been destroyed elsewhere, so each reference is tested first.
  for (const auto& item : spawnedItems_)
    if (item) engine::Destroy(&item->gameObject());
  spawnedItems_.clear();
}

}  // namespace game
