#pragma once
// Owns the nine layers and hands each to the ticker pass its layer properties name.
// Created once at start-up; tests release it with StaticInstances::ResetForTests.
#include <array>
#include <memory>

#include "framework/update/base_update_system.h"
#include "framework/update/update_layer.h"

namespace framework {

class UpdatesSystem;

class UpdateLayersManager {
 public:
  // Makes the manager on the first call and hooks its layers into `updater`; later calls return the
  // existing manager and ignore the argument.
  static UpdateLayersManager& Create(UpdatesSystem& updater);
  // The manager, or null before Create.
  static UpdateLayersManager* Instance() { return s_Instance.get(); }

  // Throws std::out_of_range for a value that is not a layer.
  BaseUpdateSystem& GetUpdaterForLayer(EUpdateLayer layer) const;
  void PauseLayer(EUpdateLayer layer) const { GetUpdaterForLayer(layer).Pause(); }
  void ResumeLayer(EUpdateLayer layer) const { GetUpdaterForLayer(layer).Resume(); }
  void ClearLayer(EUpdateLayer layer) const { GetUpdaterForLayer(layer).Clear(); }
  void AddToLayer(IUpdatable* updatable, EUpdateLayer layer) const { GetUpdaterForLayer(layer).AddToUpdate(updatable); }
  void RemoveFromLayer(IUpdatable* updatable, EUpdateLayer layer) const {
    GetUpdaterForLayer(layer).RemoveFromUpdate(updatable);
  }

 private:
  explicit UpdateLayersManager(UpdatesSystem& updater);
  static inline std::unique_ptr<UpdateLayersManager> s_Instance;
  std::array<std::unique_ptr<SimpleUpdater>, std::size(EnumTable<EUpdateLayer>::members)> updateLayers;
};

}  // namespace framework
