#pragma once
// The offer's grid of car cells, made from a plain or a premium cell template under the grid's
// content, in creation order. Clicks on any cell reach one handler with the cell's car ID.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/utils/callback.h"
#include "game/ui/shop/shop_item.h"

namespace game {

class ShopGridList : public engine::Component {
 public:
  using ClickCallback = framework::Callback<void(int)>;

  // Null when the template is missing (logged).
  ShopItem* SpawnItemWithId(int id);
  ShopItem* SpawnPremiumItemWithId(int id);
  void DeleteAllItems();
  void SetNonInteractableAll();
  void SetOnClick(ClickCallback callback) { clickCallback = std::move(callback); }

  const std::vector<engine::Ref<ShopItem>>& SpawnedItems() const { return spawnedItems; }

  template <class V>
  void visit(V& v) {
    v("itemPrefab", itemPrefab);
    v("itemPremiumPrefab", itemPremiumPrefab);
    v("spawnPivot", spawnPivot);
  }

 private:
  ShopItem* Spawn(const std::string& path, int id);
  void OnItemClick(ShopItem& item);

  std::string itemPrefab;  // template paths of the two cells
  std::string itemPremiumPrefab;
  engine::Ref<engine::RectTransform> spawnPivot;
  std::vector<engine::Ref<ShopItem>> spawnedItems;
  ClickCallback clickCallback;
};

}  // namespace game
