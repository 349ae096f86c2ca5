/*
 * Builds grid cells from templates and keeps a reference to each until DeleteAllItems destroys
 * them. Both public spawn methods go through Spawn, which gives the cell its car ID and routes its
 * click to OnItemClick, and that passes the ID on to the one handler.
 */
#include "game/ui/shop/shop_grid_list.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resource_store.h"

namespace game {

ShopItem* ShopGridList::SpawnItemWithId(int id) { return Spawn(itemPrefab, id); }
ShopItem* ShopGridList::SpawnPremiumItemWithId(int id) { return Spawn(itemPremiumPrefab, id); }

ShopItem* ShopGridList::Spawn(const std::string& path, int id) {
  const engine::TemplateHandle cell = engine::ResourceStore::Current().Load<engine::Template>(path);
  if (cell == nullptr) {
    engine::Log::Error("[Shop] No cell template " + path);
    return nullptr;
  }
  // Without a pivot, cells go directly under the grid's own transform.
  engine::Transform* parent = spawnPivot ? &spawnPivot->transform() : &transform();
  engine::GameObject* object = cell->Instantiate(parent);
  ShopItem* item = object->GetComponentInChildren<ShopItem>(true);
  if (item == nullptr) {
    engine::Log::Error("[Shop] Cell template " + path + " has no ShopItem");
    // The instance already exists here, so it is destroyed rather than left in the grid without an
    // owner.
    engine::Destroy(object);
    return nullptr;
  }
  item->Init(id);
  item->PurchaseClicked = {this, &ShopGridList::OnItemClick};
  spawnedItems.emplace_back(item);
  return item;
}

void ShopGridList::DeleteAllItems() {
  for (const auto& item : spawnedItems)
    if (item) engine::Destroy(&item->gameObject());
  spawnedItems.clear();
}

// Affects only the cells present now; a cell spawned later starts with its own state.
void ShopGridList::SetNonInteractableAll() {
  for (const auto& item : spawnedItems)
    if (item && item->IsInteractable()) item->SetIsInteractable(false);
}

void ShopGridList::OnItemClick(ShopItem& item) {
  if (clickCallback) clickCallback(item.ItemID());
}

}  // namespace game
