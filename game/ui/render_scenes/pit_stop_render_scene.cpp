/*
 * Dresses the pit stop's preview car and steps a tier upgrade through start, replace and finish.
 * PlayUpgradeTier stores the caller's two callbacks and raises the start event. OnCarReplce and
 * OnCarLevelUpFinish then each run their callback at most once and raise their own event.
 */
#include "game/ui/render_scenes/pit_stop_render_scene.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/parameters/constants.h"
#include "game/progression/unlock_item_type_extensions.h"
#include "game/ui/render_scenes/preview_car.h"

namespace game {

void PitStopRenderScene::SetCar(int carId, int carTier) {
  CarVisualConfigurator* configurator = car.get();
  const Car* carData = CarBank::Instance().GetItemT(carId);
  // A missing preview car or an unknown car id returns without a log; only a bad tier is reported.
  if (configurator == nullptr || carData == nullptr) return;
  // Valid tiers run from 0 to TierCount() - 1, so a car with three tiers accepts 0, 1 and 2.
  if (carTier < 0 || carTier >= carData->TierCount()) {
    engine::Log::Error(engine::Format("[PitStopRenderScene] Car {0} has no tier {1}.", carId, carTier));
    return;
  }
  // Skin, tire and neon come from the current selection, not from the car or tier passed in.
  DressPreviewCar(*configurator, carData->GetTier(carTier), UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType::Skin),
                  UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType::Tire),
                  UnlockItemTypeExtensions::GetSelectedItemId(EUnlockableItemType::Neon), Constants::PitstopSceneLayer());
}

void PitStopRenderScene::PlayUpgradeTier(std::function<void()> onCarReplace, std::function<void()> onFinish) {
  // Both callbacks are stored before the event, so a listener that reaches the replace step at
  // once finds them. Calling again before they have run replaces them, and the earlier ones are
  // not called.
  carReplaceCallback_ = std::move(onCarReplace);
  levelUpFinishCallback_ = std::move(onFinish);
  onUpgradeTierStart.Invoke();
}

void PitStopRenderScene::OnCarReplce() {
  // Cleared before the call, so a callback that starts the next tier change keeps its own.
  if (auto callback = std::exchange(carReplaceCallback_, nullptr)) callback();
  // Raised after the callback, so listeners see whatever the callback changed.
  onUpgradeTierReplace.Invoke();
}

// Works like the replace step: a second call without a new PlayUpgradeTier raises only the event.
void PitStopRenderScene::OnCarLevelUpFinish() {
  if (auto callback = std::exchange(levelUpFinishCallback_, nullptr)) callback();
  onUpgradeTierFinish.Invoke();
}

}  // namespace game
