/*
 * Finds a layer through the manager and keeps an object's registered flag in step with joining and
 * leaving.
 */
#include "framework/update/update_layer_extensions.h"

#include "engine/core/object.h"
#include "framework/update/update_layers_manager.h"

namespace framework {

BaseUpdateSystem& GetUpdater(EUpdateLayer layer) {
  UpdateLayersManager* manager = UpdateLayersManager::Instance();
  if (manager == nullptr) throw engine::NullReferenceError("The update layers have not been created.");
  return manager->GetUpdaterForLayer(layer);
}

void AddToUpdate(IRegisterableUpdatable& updatable, IUpdater& updater) {
  if (updatable.IsRegistered()) return;
  updatable.SetIsRegistered(true);
  updater.AddToUpdate(&updatable);
}

void RemoveFromUpdate(IRegisterableUpdatable& updatable, IUpdater& updater) {
  if (!updatable.IsRegistered()) return;
  updatable.SetIsRegistered(false);
  // The flag does not say which layer was joined, so callers must pass the same updater they added
  // the object to.
  updater.RemoveFromUpdate(&updatable);
}

}  // namespace framework
