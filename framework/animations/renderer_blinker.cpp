/*
 * Switches a renderer on and off from a phase timer that the Animations layer advances. The
 * isActive flag guards against joining or leaving twice, and once cleared it lets the layer drop
 * the blinker.
 */
#include "framework/animations/renderer_blinker.h"

#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"

namespace framework {

void RendererBlinker::StartBlinking() {
  if (isActive) return;
  isActive = true;
  timer = 0.0f;
  AddToUpdate(EUpdateLayer::Animations, this);
}

void RendererBlinker::Stop() {
  if (!isActive) return;
  isActive = false;
  // Also called while the engine shuts down, when the layers may have gone first.
  if (const UpdateLayersManager* layers = UpdateLayersManager::Instance())
    layers->RemoveFromLayer(this, EUpdateLayer::Animations);
}

void RendererBlinker::OnDisable() {
  if (stopOnDisable) Stop();
}

void RendererBlinker::UpdateObject(float deltaTime) {
  engine::Renderer* renderer = rendererComponent.get();
  if (renderer == nullptr) {
    isActive = false;
    return;
  }
  timer += deltaTime;
  // The renderer's own state selects the phase, so switching it elsewhere also changes which
  // length applies.
  const float phaseLength = renderer->enabled() ? activityTime : inactivityTime;
  if (timer < phaseLength) return;
  // At most one flip happens per tick; any further excess waits for later ticks.
  timer -= phaseLength;
  renderer->SetEnabled(!renderer->enabled());
}

}  // namespace framework
