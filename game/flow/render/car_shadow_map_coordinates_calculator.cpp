/*
 * Writes a car's track distance and the inverse matrix of its road slice into its renderers'
 * property blocks on each late update. Joining that update waits for a level: OnEnable joins at
 * once if one is present, otherwise it subscribes to LevelLoaded. Two flags record which of these
 * has happened, so that OnDisable undoes exactly that.
 */
#include "game/flow/render/car_shadow_map_coordinates_calculator.h"

#include "engine/render/shader.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/the.h"
#include "game/race/cars/car_actor.h"
#include "game/race/track/level_prefab_config.h"

namespace game {

namespace {
// Looked up once per run.
int ShadowMapU() {
  static const int id = engine::Shader::PropertyToID("_RaceTrackShadowMapU");
  return id;
}
int WorldToRoadSpaceMatrix() {
  static const int id = engine::Shader::PropertyToID("_WorldToRoadSpaceMatrix");
  return id;
}
}  // namespace

void CarShadowMapCoordinatesCalculator::SetCarActor(CarActor* car) { carActor = car; }

void CarShadowMapCoordinatesCalculator::UpdateObject(float) {
  const CarActor* car = carActor.get();
  // The body exists before SetCarActor gives it a car; until then its renderers are left alone.
  if (car == nullptr) return;
  const float distance = car->DistanceFromStart();
  const engine::Matrix4x4 worldToRoad = car->RoadSliceAtPosition().TRSMatrixInverse();
  for (const engine::Ref<engine::MeshRenderer>& reference : renderers) {
    engine::MeshRenderer* renderer = reference.get();
    if (renderer == nullptr) continue;
    // Starts from the renderer's current values so that the reflection rows written by the rotator
    // are kept.
    renderer->GetPropertyBlock(block_);
    block_.SetFloat(ShadowMapU(), distance);
    block_.SetMatrix(WorldToRoadSpaceMatrix(), worldToRoad);
    renderer->SetPropertyBlock(block_);
  }
}

// Called both by OnEnable and as the LevelLoaded handler. It drops the subscription first, so
// later level loads do not call it again, and inLayer_ prevents a second entry in the update
// layer.
void CarShadowMapCoordinatesCalculator::JoinLateUpdate() {
  if (waitingForLevel_) {
    The::EventManager().LevelLoaded.Unsubscribe({this, &CarShadowMapCoordinatesCalculator::JoinLateUpdate});
    waitingForLevel_ = false;
  }
  if (inLayer_) return;
  framework::AddToUpdate(framework::EUpdateLayer::LateUpdate, this);
  inLayer_ = true;
}

void CarShadowMapCoordinatesCalculator::OnEnable() {
  if (LevelPrefabConfig::Current() != nullptr) {
    JoinLateUpdate();
    return;
  }
  // The flag keeps a single subscription, matching the single Unsubscribe in JoinLateUpdate or
  // OnDisable.
  if (!waitingForLevel_) The::EventManager().LevelLoaded.Subscribe({this, &CarShadowMapCoordinatesCalculator::JoinLateUpdate});
  waitingForLevel_ = true;
}

void CarShadowMapCoordinatesCalculator::OnDisable() {
  if (waitingForLevel_) The::EventManager().LevelLoaded.Unsubscribe({this, &CarShadowMapCoordinatesCalculator::JoinLateUpdate});
  waitingForLevel_ = false;
  if (inLayer_) framework::RemoveFromUpdate(framework::EUpdateLayer::LateUpdate, this);
  inLayer_ = false;
}

}  // namespace game
