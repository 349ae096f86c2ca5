// The player car's creation and dressing: PlayerCarActor's static set-up lives with the level
// set-up because it dresses the car through its look configurator, which sits above the car.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/template.h"
#include "game/data/the.h"
#include "game/flow/car_look/car_visual_configurator.h"
#include "game/progression/unlock_common_helper.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/race/cars/player_car_actor.h"

namespace game {
namespace {

// Instantiates the template, makes its PlayerCarActor the current one and leaves the object
// inactive. Both failures only log, so callers can't assume a car exists afterwards and must ask
// Current() again.
void AdoptPlayerCar(const engine::Template* carTemplate) {
  if (carTemplate == nullptr) {
    engine::Log::Error("Player car template \"PlayerCar\" could not be loaded.");
    return;
  }
  engine::GameObject* object = carTemplate->Instantiate();
  PlayerCarActor* car = object->GetComponent<PlayerCarActor>();
  if (car == nullptr) {
    engine::Log::Error("Player car template \"PlayerCar\" has no PlayerCarActor.");
    // Without its actor nothing could find this instance later, so it goes before it can linger in
    // the scene.
    engine::Destroy(object);
    return;
  }
  car->MakeCurrent();
  object->SetActive(false);
}

}  // namespace

// The blocking way to create the car. When a car is already current it returns at once, and
// carName is not recorded either.
void PlayerCarActor::PerfromInitialSetup(const std::string& carName) {
  if (Current() != nullptr) return;
  AdoptPlayerCar(engine::ResourceStore::Current().Load<engine::Template>(kResourcePath).get());
  ApplyCurrentCarUpgrades();
  if (PlayerCarActor* car = Current()) car->gameObject().SetActive(false);
  // Set last on purpose of order: ApplyCurrentCarUpgrades stores the current tier's asset name,
  // and this call replaces it with carName.
  SetLoadedCarName(carName);
}

// Returns null when the car already exists, because it has then been dressed on the spot.
// Otherwise the returned wrapper carries the load, and its callback adopts and dresses the car.
// Unlike in PerfromInitialSetup, the tier's asset name replaces carName once the upgrades apply.
std::unique_ptr<PlayerCarActor::LoadWrapper> PlayerCarActor::SetupPlayerCar(const std::string& carName) {
  SetLoadedCarName(carName);
  if (Current() != nullptr) {
    ApplyCurrentCarUpgrades();
    return nullptr;
  }
  return std::make_unique<LoadWrapper>(
      engine::ResourceStore::Current().LoadAsync<engine::Template>(kResourcePath),
      [](engine::ResourceRequest<engine::Template>& request) {
        AdoptPlayerCar(request.asset().get());
        engine::ResourceStore::Current().UnloadUnusedAssets();
        ApplyCurrentCarUpgrades();
      });
}

void PlayerCarActor::ApplyCurrentCarUpgrades() {
  PlayerCarActor* car = Current();
  PlayerProfile* profile = The::PlayerProfile();
  const CarTier* tier = UnlockCommonHelper::GetCarTierCurrent();
  // Also the quiet way out after a failed load, when there is no current car.
  if (car == nullptr || profile == nullptr || tier == nullptr) return;
  SetLoadedCarName(tier->carAssetName);
  if (auto* look = car->GetComponent<CarVisualConfigurator>()) {
    look->SetCar(*tier);
    // A selected id that its bank doesn't find skips that part, which stays as SetCar left it.
    if (const CarTire* tire = The::CarTiresBank().GetItemT(profile->CarTireDatas().SelectedId())) look->ApplyTire(*tire);
    if (const CarSkin* skin = The::CarSkinsBank().GetItemT(profile->CarSkinDatas().SelectedId())) look->ApplySkin(*skin);
    if (const CarNeon* neon = The::CarNeonsBank().GetItemT(profile->CarNeonDatas().SelectedId())) look->ApplyNeon(*neon);
  }
  car->SetMaxSpeedByCarTier(UpgradeCarHelper::GetSpecValueCurrent(profile->SelectedCarID(), Spec::TopSpeed));
}

}  // namespace game
