#pragma once
// One tab of the garage: the grid of one item type (cars, tyres, skins or neons). A tap selects
// the item on the preview; only a received item becomes the saved selection, and every tapped
// item counts as viewed. The page lists the whole catalogue when the garage may unlock items
// (CanUnlockInGarage), else only what the player has received, in catalogue order.
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/data/profile/unlocked_item_data.h"
#include "game/data/types/unlockable_item_type.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/ui/garage/garage_grid_list.h"
#include "game/ui/render_scenes/render_scene_loader.h"
#include "game/ui/render_scenes/single_object_render_scene.h"

namespace game {

// A texture size in pixels.
struct RenderResolution {
  int x = 256;
  int y = 256;

  template <class V>
  void visit(V& v) {
    v("x", x);
    v("y", y);
  }
};

class GaragePage : public engine::Component {
 public:
  static constexpr float kRouletteStep = 0.2f;
  static constexpr float kRouletteDuration = 1.0f;
  static constexpr float kRouletteScrollDuration = 0.5f;
  static constexpr float kRefreshFadeDelay = 0.01f;

  std::function<void(int)> OnSelect;
  int SelectedCarId = 1;
  int SelectedId = 1;

  virtual EUnlockableItemType ItemType() const = 0;
  UnlockedItemData& ItemData() const;
  // The IDs the page lists, in catalogue order.
  std::vector<int> ListedItemIds() const;

  virtual void RebuildAll();
  virtual void RefreshAll() { RefreshStatusAll(); }
  virtual void RefreshStatusAll();
  virtual void RefreshRenderAll() {}
  virtual void SelectDefault();
  virtual void SelectItem(int id);
  virtual void SelectItemForced(int id);
  virtual void FakeSelection(int id);
  virtual void RefreshStatus(int id);
  // The cell's thumbnail: its own sub-scene of the thumbnails' scene (loaded on first use, made on
  // first use) filmed for one frame into a texture of RenderResolution that the cell shows.
  virtual void RefreshRender(int id);
  virtual void SpawnRenderAndPrepare(SingleObjectRenderScene& renderScene, int id);

  void RefreshFade();
  void ScrollToItem(int id, float duration, std::function<void()> onFinish);
  // Runs the selection look over the IDs in random order (the cosmetic stream) every 0.2 s for
  // 1 s, lands on `finalItemID`, scrolls to it over 0.5 s (then `onFinish`) and selects it.
  void UnlockRoulette(std::vector<int> ids, int finalItemID, std::function<void()> onFinish);

  GarageGridList* Grid() const { return gridList.get(); }

  template <class V>
  void visit(V& v) {
    v("gridList", gridList);
    v("RenderResolution", renderResolution);
    v("RenderScene", RenderScene);
  }

 protected:
  virtual void SpawnAllItems() = 0;
  // One cell with its icon and tint.
  void SpawnItem(int id, const std::string& iconPath, const engine::Color& iconColor);

  // The car of a thumbnail, at tier 0 in `skinId`; null when it cannot be shown.
  static CarVisualConfigurator* SpawnThumbnailCar(SingleObjectRenderScene& renderScene, int carId, int skinId);
  // The page's car (SelectedCarId) in the catalogue's first skin.
  CarVisualConfigurator* SpawnSelectedCar(SingleObjectRenderScene& renderScene) const;

  engine::Ref<GarageGridList> gridList;

 private:
  engine::Routine RouletteRoutine(std::vector<int> ids, int finalItemID, std::function<void()> onFinish);

  RenderResolution renderResolution;
  // The loader of the thumbnails' MultiObjectRenderScene.
  engine::Ref<RenderSceneLoader> RenderScene;
  std::unordered_map<int, engine::Ref<SingleObjectRenderScene>> rendScenesDist;
  engine::RoutineHandle unlockingRoutine;
};

}  // namespace game
