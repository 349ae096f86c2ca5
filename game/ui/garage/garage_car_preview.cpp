#include "game/ui/garage/garage_car_preview.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/object_extensions.h"
#include "game/data/parameters/constants.h"
#include "game/data/the.h"
#include "game/race/cars/car_body.h"
#include "game/progression/upgrade_car_helper.h"

namespace game {
namespace {

// A standing car keeps its look and loses what drives it: scripts, colliders, wheels, sound.
bool IsLook(const engine::Component& component) {
  return dynamic_cast<const engine::Renderer*>(&component) != nullptr ||
         dynamic_cast<const engine::MeshFilter*>(&component) != nullptr ||
         dynamic_cast<const engine::ParticleSystem*>(&component) != nullptr ||
         dynamic_cast<const engine::Light*>(&component) != nullptr ||
         dynamic_cast<const CarVisualConfigurator*>(&component) != nullptr ||
         dynamic_cast<const CarBody*>(&component) != nullptr;
}

void StandStill(engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* body = dynamic_cast<engine::Rigidbody*>(component.get())) {
      body->SetIsKinematic(true);
      continue;
    }
    if (!IsLook(*component)) component->SetEnabled(false);
  }
  for (engine::Transform* child : object.transform().children()) StandStill(child->gameObject());
}

}  // namespace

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

bool GarageCarPreview::SpawnCar(int carId, int carTier) {
  carConfigurator = nullptr;
  if (!carRenderScene || !carRenderScene->IsLoaded()) return false;
  if (!carTemplate_ && engine::ResourceStore::Exists())
    carTemplate_ = engine::ResourceStore::Current().Load<engine::Template>(Constants::PlayerCarPath);
  const CarTier* tier = The::CarsBank().GetCarTier(carId, carTier);
  if (!carTemplate_ || tier == nullptr) {
    engine::Log::Error(engine::Format("[GarageCarPreview.SetCar] No car to show for ID: [{0}]!", carId));
    return false;
  }
  engine::GameObject* object = carRenderScene->Spawn(*carTemplate_);
  if (object == nullptr) return false;
  StandStill(*object);
  auto* configurator = object->GetComponentInChildren<CarVisualConfigurator>(true);
  if (configurator == nullptr) {
    engine::Log::Error("[GarageCarPreview.SetCar] The car template has no CarVisualConfigurator!");
    return false;
  }
  carConfigurator = configurator;
  configurator->SetVisualOnlyState(true);
  configurator->SetCar(*tier);
  PutOnGarageLayer();
  return true;
}

void GarageCarPreview::PutOnGarageLayer() const {
  if (carConfigurator) framework::SetLayerForAllInChildAndParent(carConfigurator->gameObject(), Constants::GarageSceneLayer());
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
  PutOnGarageLayer();  // the new tyre objects too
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
