/*
 * Shows one car in a separate render scene and lets the garage try tyres, skins and neons on it.
 * SetShown loads the scene when needed and switches its rendering, while SetCar fills the labels
 * and spawns the car. The spawned car's configurator is kept in carConfigurator, and the apply
 * methods need it. They look the item up through ItemToApply and change the car only when both car
 * and item exist.
 */
#include "game/ui/garage/garage_car_preview.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "framework/utils/object_extensions.h"
#include "game/data/parameters/constants.h"
#include "game/data/the.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/ui/render_scenes/preview_car.h"

namespace game {
void GarageCarPreview::Preload() { Scene().Load(nullptr); }

void GarageCarPreview::SetShown(bool on) {
  // Stored before the load starts, because the load callback reads it.
  isShown = on;
  const RenderSceneHandle<SingleObjectRenderScene> scene = Scene();
  if (on && !scene.IsLoaded()) {
    engine::Ref<GarageCarPreview> self = this;
    scene.Load([self] {
      // The preview may be hidden again while the scene loads; rendering then stays off.
      if (self && self->isShown) self->Scene().SetRendering(true);
    });
    return;
  }
  scene.SetRendering(on);
}

engine::GameObject* GarageCarPreview::FakeShadow() const {
  SingleObjectRenderScene* scene = Scene().Get();
  return scene != nullptr ? scene->FakeShadow.get() : nullptr;
}

void GarageCarPreview::SetCar(int carId, int carTier) {
  const Car* car = The::CarsBank().GetItemT(carId);
  if (car == nullptr) {
    engine::Log::Error(engine::Format("[GarageCarPreview.SetCar] Can't find car with ID: [{0}]!", carId));
    return;
  }
  // Set only once the car is found, so an unknown ID leaves the previous car, labels and ID in
  // place.
  currentCarId = carId;
  if (specPanel) specPanel->SetCar(carId);
  if (carLabel) carLabel->SetText(car->carName);
  // Tiers count from 0 but are shown from 1, so tier 0 reads "1".
  if (carTierLabel)
    carTierLabel->SetText(UpgradeCarHelper::IsCarFullUpgraded(carId) ? std::string("MAX") : std::to_string(carTier + 1));
  PlayerProfile* profile = The::PlayerProfile();
  // With no profile the car counts as locked.
  if (lockedObj) lockedObj->SetActive(profile == nullptr || !profile->CarDatas().IsReceived(carId));
  SpawnCar(carId, carTier);
}

void GarageCarPreview::SpawnCar(int carId, int carTier) {
  // Cleared first, so if no car can be spawned the apply methods report a missing car instead of
  // dressing the old one.
  carConfigurator = nullptr;
  const CarTier* tier = The::CarsBank().GetCarTier(carId, carTier);
  SingleObjectRenderScene* scene = Scene().Get();
  // With no scene to spawn into, SetCar has still updated the labels. The load callback in
  // SetShown only turns rendering on, so the car appears after another SetCar.
  if (scene == nullptr || tier == nullptr) return;
  carConfigurator = SpawnPreviewCar(*scene);
  if (carConfigurator) DressPreviewCar(*carConfigurator, *tier, 0, 0, 0, Constants::GarageSceneLayer());
}

// Covers the whole object tree, so it is run again after an apply that adds objects.
void GarageCarPreview::PutCarOnGarageLayer() const {
  if (carConfigurator) framework::SetLayerForAllInChildAndParent(carConfigurator->gameObject(), Constants::GarageSceneLayer());
}

namespace {

// The item to put on the car, or null with the operation's error logged.
template <class Item>
const Item* ItemToApply(bool hasCar, const DataBank<Item>& bank, int id, const char* operation, const char* itemName) {
  // The car is checked before the bank, so with both missing only the car is logged.
  if (!hasCar) {
    engine::Log::Error(engine::Format("[GarageCarPreview.{0}] carConfigurator is null!", operation));
    return nullptr;
  }
  const Item* item = bank.GetItemT(id);
  if (item == nullptr) engine::Log::Error(engine::Format("[GarageCarPreview.{0}] Can't find car {1} with ID: [{2}]!", operation, itemName, id));
  return item;
}

}  // namespace

bool GarageCarPreview::ApplyTire(int tireID) {
  const CarTire* tire = ItemToApply<CarTire>(static_cast<bool>(carConfigurator), The::CarTiresBank(), tireID, "ApplyTire", "tire");
  if (tire == nullptr) return false;
  carConfigurator->ApplyTire(*tire);
  PutCarOnGarageLayer();  // the new tyre objects too
  return true;
}

bool GarageCarPreview::ApplySkin(int skinID) {
  const CarSkin* skin = ItemToApply<CarSkin>(static_cast<bool>(carConfigurator), The::CarSkinsBank(), skinID, "ApplySkin", "skin");
  if (skin == nullptr) return false;
  // Unlike tyres and neons, a skin is not followed by a layer pass.
  carConfigurator->ApplySkin(*skin);
  return true;
}

bool GarageCarPreview::ApplyNeon(int neonID) {
  const CarNeon* neon = ItemToApply<CarNeon>(static_cast<bool>(carConfigurator), The::CarNeonsBank(), neonID, "ApplyNeon", "neon");
  if (neon == nullptr) return false;
  carConfigurator->ApplyNeon(*neon);
  PutCarOnGarageLayer();  // the new neon's objects too, or the preview's camera would not see them
  // The shadow object goes with this one neon ID; any other neon switches it off. It is skipped
  // when the scene or its shadow is absent, and the neon still counts as applied.
  if (engine::GameObject* shadow = FakeShadow()) shadow->SetActive(neonID == kFakeShadowNeonId);
  return true;
}

}  // namespace game
