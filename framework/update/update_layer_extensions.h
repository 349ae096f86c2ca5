#pragma once
// Reaching a layer by its value, and joining or leaving layers:
//   AddToUpdate(EUpdateLayer::Gameplay, this);         RemoveFromUpdate(EUpdateLayer::Gameplay, this);
//   AddToUpdate(registerable, EUpdateLayer::Physics);  (keeps the object's IsRegistered flag)
// Before UpdateLayersManager::Create these throw engine::NullReferenceError.
#include "framework/update/base_update_system.h"
#include "framework/update/update_layer.h"

namespace framework {

BaseUpdateSystem& GetUpdater(EUpdateLayer layer);
inline void AddToUpdate(EUpdateLayer layer, IUpdatable* updatable) { GetUpdater(layer).AddToUpdate(updatable); }
inline void RemoveFromUpdate(EUpdateLayer layer, IUpdatable* updatable) {
  GetUpdater(layer).RemoveFromUpdate(updatable);
}

// Nothing when already registered (in any layer), so these never put an object in two layers.
void AddToUpdate(IRegisterableUpdatable& updatable, IUpdater& updater);
inline void AddToUpdate(IRegisterableUpdatable& updatable, EUpdateLayer layer) { AddToUpdate(updatable, GetUpdater(layer)); }
// Nothing when not registered. A layer that dropped the object by itself leaves the flag set.
void RemoveFromUpdate(IRegisterableUpdatable& updatable, IUpdater& updater);
inline void RemoveFromUpdate(IRegisterableUpdatable& updatable, EUpdateLayer layer) {
  RemoveFromUpdate(updatable, GetUpdater(layer));
}

}  // namespace framework
