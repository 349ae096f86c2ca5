#include "game/ui/render_scenes/preview_car.h"

#include <array>

#include "engine/core/transform.h"
#include "framework/utils/object_extensions.h"
#include "game/data/catalogues/car_cosmetic_banks.h"
#include "game/flow/cars/car_templates.h"
#include "game/ui/render_scenes/render_scene_car_distance_from_start_provider.h"

namespace game {

CarVisualConfigurator& BuildPreviewCar(engine::GameObject& root) {
  root.AddComponent<render_scenes::RenderSceneCarDistanceFromStartProvider>();
  auto* car = root.AddComponent<CarVisualConfigurator>();
  car->SetVisualOnlyState(true);
  car->carBody = engine::GameObject::Create("Body", &root.transform());
  struct Slot {
    const char* name;
    float x, z;
    engine::Ref<engine::GameObject> CarVisualConfigurator::*tire;
  };
  const std::array<Slot, 4> wheels{{
      {"Wheel_FL", -CarRigTuning::WheelHalfTrack, CarRigTuning::FrontAxleZ, &CarVisualConfigurator::tireForwardLeft},
      {"Wheel_FR", CarRigTuning::WheelHalfTrack, CarRigTuning::FrontAxleZ, &CarVisualConfigurator::tireForwardRight},
      {"Wheel_RL", -CarRigTuning::WheelHalfTrack, CarRigTuning::RearAxleZ, &CarVisualConfigurator::tireBackLeft},
      {"Wheel_RR", CarRigTuning::WheelHalfTrack, CarRigTuning::RearAxleZ, &CarVisualConfigurator::tireBackRight},
  }};
  for (const Slot& slot : wheels) {
    engine::GameObject* wheel = engine::GameObject::Create(slot.name, &root.transform());
    wheel->transform().SetLocalPosition({slot.x, CarRigTuning::WheelRadius, slot.z});
    (*car).*(slot.tire) = engine::GameObject::Create("Tire", &wheel->transform());
  }
  car->currentNeon = engine::GameObject::Create("Neon", &root.transform());
  return *car;
}

void DressPreviewCar(CarVisualConfigurator& car, const CarTier& tier, int skinId, int tireId, int neonId, int layer) {
  car.SetCar(tier);
  if (skinId != 0)
    if (const CarSkin* skin = CarSkinsBank::Instance().GetItemT(skinId)) car.ApplySkin(*skin);
  if (tireId != 0)
    if (const CarTire* tire = CarTiresBank::Instance().GetItemT(tireId)) car.ApplyTire(*tire);
  if (neonId != 0)
    if (const CarNeon* neon = CarNeonsBank::Instance().GetItemT(neonId)) car.ApplyNeon(*neon);
  framework::SetLayerForAllInChildAndParent(car.gameObject(), layer);
}

}  // namespace game
