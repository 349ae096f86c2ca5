/*
 * Turns a behaviour's wish to step into joining or leaving an update layer.
 */
#include "game/flow/camera/behaviour_update_layer.h"

#include "framework/update/update_layer_extensions.h"
#include "framework/update/update_layers_manager.h"

namespace game::BehaviourUpdateLayer {

void SetStepping(framework::IRegisterableUpdatable& behaviour, framework::EUpdateLayer layer, bool stepping) {
  if (stepping)
    framework::AddToUpdate(behaviour, layer);
  else
    framework::RemoveFromUpdate(behaviour, layer);
}

void LeaveOnDestroy(framework::IRegisterableUpdatable& behaviour, framework::EUpdateLayer layer) {
  // The registration check comes first, so a behaviour that never joined, or has already left,
  // asks nothing of the manager during destruction.
  if (behaviour.IsRegistered() && framework::UpdateLayersManager::Instance() != nullptr)
    framework::RemoveFromUpdate(behaviour, layer);
}

}  // namespace game::BehaviourUpdateLayer
