/*
 * Attaches the shadow strip and reflection components to a car body in two steps: the template
 * gets the components and their renderers, and later the set-up supplies the car.
 */
#include "game/flow/render/car_render_effects.h"

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/flow/render/car_reflection_matrix_rotator.h"
#include "game/flow/render/car_shadow_map_coordinates_calculator.h"

namespace game {

void AddCarRenderEffects(engine::GameObject& body, engine::Transform& lods) {
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  for (engine::MeshRenderer* renderer : lods.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    renderers.emplace_back(renderer);
  // The first component takes a copy because the list is moved into the second one.
  body.AddComponent<CarShadowMapCoordinatesCalculator>()->renderers = renderers;
  body.AddComponent<CarReflectionMatrixRotator>()->SetRenderers(std::move(renderers));
}

// The rotator needs no link here, as it looks for its distance provider when enabled.
void LinkCarRenderEffects(engine::GameObject& body, CarActor* car) {
  if (auto* shadow = body.GetComponent<CarShadowMapCoordinatesCalculator>()) shadow->SetCarActor(car);
}

}  // namespace game
