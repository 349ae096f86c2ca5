/*
 * Listens for collisions while enabled and plays a timed colour fade for the current player's car.
 * A hit resets the timer, shows the overlay and joins the update layer; UpdateObject then advances
 * the fade until Stop hides the overlay and leaves the layer. Disabling the component also goes
 * through Stop, which does nothing unless isPlaying is set.
 */
#include "game/ui/hud/damage_screen_ui_effect.h"

#include "engine/core/game_object.h"
#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"
#include "game/data/the.h"
#include "game/race/cars/player_car_actor.h"

namespace game {

void DamageScreenUIEffect::OnEnable() {
  The::EventManager().CarCollidedWithObstacle.Subscribe({this, &DamageScreenUIEffect::OnCarCollidedWithObstacle});
}

void DamageScreenUIEffect::OnDisable() {
  The::EventManager().CarCollidedWithObstacle.Unsubscribe({this, &DamageScreenUIEffect::OnCarCollidedWithObstacle});
  Stop();
}

void DamageScreenUIEffect::OnCarCollidedWithObstacle(CarActor* car, const CarCrashData&) {
  if (car == nullptr || car != PlayerCarActor::Current()) return;
  // With the default 0.2 seconds, a hit 0.1 seconds into a flash is dropped, and one at 0.3
  // seconds starts again from startColor.
  if (isPlaying && animationTimer < minAnimationTimeBeforeRestart) return;
  isPlaying = true;
  animationTimer = 0.0f;
  if (engine::Image* overlay = damageScreenOverlay.get()) {
    overlay->SetColor(startColor);
    overlay->gameObject().SetActive(true);
  }
  framework::AddToUpdate(framework::EUpdateLayer::Animations, this);
}

void DamageScreenUIEffect::UpdateObject(float deltaTime) {
  animationTimer += deltaTime;
  // With the defaults, 0.25 of 0.5 seconds gives 0.5; the linear curve keeps it, so alpha is
  // halfway from 0.45 to 0, at 0.225.
  const float normalized = animationTime > 0.0f ? animationTimer / animationTime : 1.0f;
  const float t = animationCurve.Evaluate(normalized);
  if (engine::Image* overlay = damageScreenOverlay.get()) overlay->SetColor(engine::Color::Lerp(startColor, endColor, t));
  if (animationTimer >= animationTime) Stop();
}

void DamageScreenUIEffect::Stop() {
  if (!isPlaying) return;
  isPlaying = false;
  if (engine::Image* overlay = damageScreenOverlay.get()) overlay->gameObject().SetActive(false);
  // At shutdown the layers may be gone before the HUD.
  if (framework::UpdateLayersManager::Instance() != nullptr) framework::RemoveFromUpdate(framework::EUpdateLayer::Animations, this);
}

}  // namespace game
