#include "game/ui/garage/garage_car_preview.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/progression/upgrade_car_helper.h"
#include "game/ui/garage/preview_car.h"

namespace game {
void GarageCarPreview::Preload() {
  if (carRenderScene) carRenderScene->Load(nullptr);
}

void GarageCarPreview::SetShown(bool on) {
  isShown = on;
  if (!carRenderScene) return;
  if (on) {
    if (carRenderScene->IsLoaded()) {
      carRenderScene->EnableRender();
    } else {
      engine::Ref<GaragePreviewScene> scene = carRenderScene;
      engine::Ref<GarageCarPreview> self = this;
      carRenderScene->Load([scene, self] {
        if (scene && self && self->isShown) scene->EnableRender();
      });
    }
  } else if (carRenderScene->IsLoaded()) {
    carRenderScene->DisableRender();
  }
}

void GarageCarPreview::SetCar(int carId, int carTier) {
  const Car* car = The::CarsBank().GetItemT(carId);
  if (car == nullptr) {
    engine::Log::Error(engine::Format("[GarageCarPreview.SetCar] Can't find car with ID: [{0}]!", carId));
    return;
  }
  currentCarId = carId;
  if (specPanel) specPanel->SetCar(carId);
  if (carLabel) carLabel->SetText(car->carName);
  if (carTierLabel)
    carTierLabel->SetText(UpgradeCarHelper::IsCarFullUpgraded(carId) ? std::string("MAX") : std::to_string(carTier + 1));
  PlayerProfile* profile = The::PlayerProfile();
  if (lockedObj) lockedObj->SetActive(profile == nullptr || !profile->CarDatas().IsReceived(carId));
  SpawnCar(carId, carTier);
}

void GarageCarPreview::SpawnCar(int carId, int carTier) {
  carConfigurator = nullptr;
  const CarTier* tier = The::CarsBank().GetCarTier(carId, carTier);
  if (carRenderScene && tier != nullptr) carConfigurator = SpawnPreviewCar(*carRenderScene, *tier);
}

void GarageCarPreview::PutCarOnGarageLayer() const {
  if (carConfigurator) PutOnGarageLayer(carConfigurator->gameObject());
}

bool GarageCarPreview::ApplyTire(int tireID) {
  if (!carConfigurator) {
    engine::Log::Error("[GarageCarPreview.ApplyTire] carConfigurator is null!");
    return false;
  }
  const CarTire* tire = The::CarTiresBank().GetItemT(tireID);
  if (tire == nullptr) {
    engine::Log::Error(engine::Format("[GarageCarPreview.ApplyTire] Can't find car tire with ID: [{0}]!", tireID));
    return false;
  }
  carConfigurator->ApplyTire(*tire);
  PutCarOnGarageLayer();  // the new tyre objects too
  return true;
}

bool GarageCarPreview::ApplySkin(int skinID) {
  if (!carConfigurator) {
    engine::Log::Error("[GarageCarPreview.ApplySkin] carConfigurator is null!");
    return false;
  }
  const CarSkin* skin = The::CarSkinsBank().GetItemT(skinID);
  if (skin == nullptr) {
    engine::Log::Error(engine::Format("[GarageCarPreview.ApplySkin] Can't find car skin with ID: [{0}]!", skinID));
    return false;
  }
  carConfigurator->ApplySkin(*skin);
  return true;
}

bool GarageCarPreview::ApplyNeon(int neonID) {
  if (!carConfigurator) {
    engine::Log::Error("[GarageCarPreview.ApplyNeon] carConfigurator is null!");
    return false;
  }
  const CarNeon* neon = The::CarNeonsBank().GetItemT(neonID);
  if (neon == nullptr) {
    engine::Log::Error(engine::Format("[GarageCarPreview.ApplyNeon] Can't find car neon with ID: [{0}]!", neonID));
    return false;
  }
  carConfigurator->ApplyNeon(*neon);
  if (engine::GameObject* shadow = FakeShadow()) shadow->SetActive(neonID == kFakeShadowNeonId);
  return true;
}

}  // namespace game
