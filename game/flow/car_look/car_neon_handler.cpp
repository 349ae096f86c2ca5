#include "game/flow/car_look/car_neon_handler.h"

#include "engine/math/scalar.h"
#include "game/race/cars/car_actor.h"

namespace game {

void CarNeonHandler::SetNeonRend(engine::Renderer* renderer) {
  neonRend = renderer;
  if (renderer != nullptr) {
    // The renderer's own copy: fading one car's neon must not fade every car sharing the material.
    const std::shared_ptr<engine::Material> material = renderer->material();
    if (material != nullptr) onGroundAlpha = material->color().a;
  }
}

void CarNeonHandler::ApplyHeightAboveRoad(float heightAboveRoad) {
  engine::Renderer* renderer = neonRend.get();
  if (renderer == nullptr || onGroundAlpha < 0.0f) return;
  const std::shared_ptr<engine::Material> material = renderer->material();
  if (material == nullptr) return;
  const float h = engine::Mathf::Clamp01(heightAboveRoad / maxHeight);
  engine::Color color = material->color();
  color.a = heightToAlphaCurve.Evaluate(h) * onGroundAlpha;
  material->SetColor(color);
}

void CarNeonHandler::Start() {
  // A neon linked in the template counts as set.
  if (neonRend && onGroundAlpha < 0.0f) SetNeonRend(neonRend.get());
}

void CarNeonHandler::Update() {
  if (CarActor* car = Car.get()) ApplyHeightAboveRoad(car->HeightAboveRoad());
}

}  // namespace game
