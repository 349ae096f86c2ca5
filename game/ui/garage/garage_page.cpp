/*
 * Runs one tab of the garage on top of its grid and the player's unlocked-item data. RebuildAll
 * fills the grid through the subclass's SpawnAllItems and routes taps to SelectItem.
 * SelectItemForced writes the choice to the data, saves the profile, then redraws the marks from
 * that data. RefreshRender films thumbnails in sub-scenes kept per item ID, with
 * SpawnRenderAndPrepare choosing what stands in each. UnlockRoulette only animates the selected
 * look until it ends in a real selection.
 */
#include "game/ui/garage/garage_page.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "game/data/parameters/constants.h"
#include "game/data/the.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/widgets/item_icon.h"
#include "game/ui/render_scenes/multi_object_render_scene.h"
#include "game/ui/render_scenes/preview_car.h"

namespace game {

UnlockedItemData& GaragePage::ItemData() const { return UnlockItemTypeExtensions::GetUnlockedItemsData(ItemType()); }

std::vector<int> GaragePage::ListedItemIds() const {
  if (!The::RewardsAndProgressionParameters().CanUnlockInGarage)
    return UnlockItemTypeExtensions::GetAllUnlockedItemIds(ItemType());
  std::vector<int> ids;
  for (const IDataBankItem* item : UnlockItemTypeExtensions::GetDataBank(ItemType())->Items()) ids.push_back(item->ID());
  return ids;
}

void GaragePage::SpawnItem(int id, const std::string& iconPath, const engine::Color& iconColor) {
  GarageItem* item = gridList->SpawnItemWithId(id);
  if (item == nullptr) return;
  item->SetIcon(ItemIconSprite(iconPath, ItemType() == EUnlockableItemType::Car ? kCarIconFallback : kItemIconFallback));
  item->SetIconColor(iconColor);
}

void GaragePage::RebuildAll() {
  if (!gridList) return;
  gridList->DeleteAllItems();
  // The grid keeps this callback, so it holds a Ref and checks it before use in case the page is
  // destroyed first.
  engine::Ref<GaragePage> self = this;
  gridList->SetOnClick([self](int id) {
    if (self) self->SelectItem(id);
  });
  SpawnAllItems();
  RefreshAll();
  SelectItem(SelectedId);
  // The grid's size is known once the layout has run.
  Invoke("RefreshFade", kRefreshFadeDelay);
}

void GaragePage::RefreshStatusAll() {
  if (!gridList) return;
  for (const auto& item : gridList->SpawnedItems())
    if (item) RefreshStatus(item->ItemId());
}

// Selected and applied are separate marks: with SelectedId 3 not received and 1 saved, cell 3 is
// selected and locked while received cell 1 keeps the applied mark. New needs an item that is
// received and not yet viewed, so a locked cell is never marked new here.
void GaragePage::RefreshStatus(int id) {
  GarageItem* item = gridList ? gridList->FindItem(id) : nullptr;
  if (item == nullptr) return;
  const UnlockedItemData& data = ItemData();
  const bool received = data.IsReceived(id);
  item->SetIsSelected(SelectedId == id);
  item->SetIsApplied(received && data.SelectedId() == id);
  item->SetIsLocked(!received);
  item->SetIsNew(received && !data.IsViewed(id));
}

void GaragePage::SelectDefault() { SelectItemForced(ItemData().SelectedId()); }

void GaragePage::SelectItem(int id) {
  if (id == SelectedId) return;
  SelectItemForced(id);
}

// Works even when the ID is already selected, unlike SelectItem. The data changes before
// RefreshStatusAll, which reads it back to place the applied mark; OnSelect comes last, after the
// save and the redraw.
void GaragePage::SelectItemForced(int id) {
  SelectedId = id;
  if (gridList) {
    gridList->SelectItem(id);
    gridList->RemoveNewFromItem(id);
  }
  UnlockedItemData& data = ItemData();
  data.TrySelect(id);
  data.View(id);
  if (PlayerProfile* profile = The::PlayerProfile()) profile->Save();
  RefreshStatusAll();
  if (OnSelect) OnSelect(id);
}

void GaragePage::FakeSelection(int id) {
  if (gridList) gridList->SelectItemFake(id);
}

void GaragePage::RefreshRender(int id) {
  GarageItem* item = gridList ? gridList->FindItem(id) : nullptr;
  if (item == nullptr || !RenderScene) return;
  auto* thumbnails = dynamic_cast<MultiObjectRenderScene*>(RenderScene->CurrentRenderScene());
  if (thumbnails == nullptr) {
    // Loaded on first use; a scene that cannot be loaded was logged and films nothing.
    engine::Ref<GaragePage> self = this;
    RenderScene->Load([self, id] {
      // Checks for a scene before trying again; otherwise a load that ended without one would
      // start another load from inside its own callback.
      if (self && self->RenderScene && self->RenderScene->CurrentRenderScene() != nullptr) self->RefreshRender(id);
    });
    return;
  }
  engine::Ref<SingleObjectRenderScene>& scene = rendScenesDist[id];
  if (!scene) {
    scene = thumbnails->CreateSubScene();
    if (!scene) return;
    auto texture = std::make_shared<engine::RenderTexture>();
    texture->name = "GarageThumbnail";
    texture->width = renderResolution.x;
    texture->height = renderResolution.y;
    scene->SetRenderTexture(texture);
    item->SetPreview(texture);
  }
  SpawnRenderAndPrepare(*scene, id);
  scene->EnableRenderForOneFrame();
}

CarVisualConfigurator* GaragePage::SpawnThumbnailCar(SingleObjectRenderScene& renderScene, int carId, int skinId) {
  // An unknown car returns before anything is spawned, leaving the scene as it was.
  const CarTier* tier = The::CarsBank().GetCarTier(carId, 0);
  if (tier == nullptr) return nullptr;
  CarVisualConfigurator* car = SpawnPreviewCar(renderScene);
  if (car != nullptr) DressPreviewCar(*car, *tier, skinId, 0, 0, Constants::GarageSceneLayer());
  return car;
}

CarVisualConfigurator* GaragePage::SpawnSelectedCar(SingleObjectRenderScene& renderScene) const {
  const auto skins = The::CarSkinsBank().ItemsT();
  return SpawnThumbnailCar(renderScene, SelectedCarId, skins.empty() ? UnlockedItemData::kDefaultItemId : skins.front().ID());
}

void GaragePage::SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int) { SpawnSelectedCar(renderScene); }

void GaragePage::RefreshFade() {
  if (gridList) gridList->RefreshFade();
}

void GaragePage::ScrollToItem(int id, float duration, std::function<void()> onFinish) {
  if (gridList) {
    gridList->ScrollToItem(id, duration, std::move(onFinish));
  } else if (onFinish) {
    onFinish();
  }
}

void GaragePage::UnlockRoulette(std::vector<int> ids, int finalItemID, std::function<void()> onFinish) {
  StopRoutine(unlockingRoutine);
  unlockingRoutine = StartRoutine(RouletteRoutine(std::move(ids), finalItemID, std::move(onFinish)));
}

engine::Routine GaragePage::RouletteRoutine(std::vector<int> ids, int finalItemID, std::function<void()> onFinish) {
  // With fewer than two IDs there is nothing to shuffle through: the negative timer skips the
  // loop, which also keeps the modulo below from dividing by zero.
  float timer = ids.size() < 2 ? -1.0f : kRouletteDuration;
  std::vector<std::pair<float, int>> keyed;
  for (int id : ids) keyed.emplace_back(engine::Random::Cosmetic().Value(), id);
  // Sorting by the random key shuffles the IDs; next then walks them in turn, wrapping round when
  // there are fewer IDs than steps.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t next = 0;
  while (timer >= 0.0f) {
    // From 1.0 the timer runs through about 0.8, 0.6, 0.4 and 0.2, showing a shuffled ID each
    // time; a step that takes it to zero or below shows finalItemID.
    timer -= kRouletteStep;
    FakeSelection(timer > 0.0f ? keyed[next++ % keyed.size()].second : finalItemID);
    co_await engine::Wait::Seconds(kRouletteStep);
  }
  ScrollToItem(finalItemID, kRouletteScrollDuration, std::move(onFinish));
  SelectItemForced(finalItemID);
}

}  // namespace game
