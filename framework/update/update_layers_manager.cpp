/*
 * Builds one updater per layer listed in the enum table and hands it to the ticker pass for its
 * update type. The ticker receives plain pointers, while ownership stays in the manager's array.
 */
#include "framework/update/update_layers_manager.h"

#include <stdexcept>

#include "framework/update/updates_system.h"
#include "framework/utils/static_instances.h"

namespace framework {

UpdateLayersManager& UpdateLayersManager::Create(UpdatesSystem& updater) {
  if (!s_Instance) {
    s_Instance.reset(new UpdateLayersManager(updater));
    // Releasing the instance here lets a later Create build a new one.
    StaticInstances::OnCreated([] { s_Instance.reset(); });
  }
  return *s_Instance;
}

UpdateLayersManager::UpdateLayersManager(UpdatesSystem& updater) {
  for (const auto& member : EnumTable<EUpdateLayer>::members) {
    // The enum value is the array index, so values must run from 0 without gaps; at() throws for
    // one beyond the end.
    auto& layer = updateLayers.at(static_cast<size_t>(member.value));
    layer = std::make_unique<SimpleUpdater>();
    const auto* properties = GetAttributeFromEnumValue<UpdateLayerPropertiesAttribute>(member.value);
    // Layers without properties count as regular.
    switch (properties != nullptr ? properties->updateType : EUpdateType::Regular) {
      case EUpdateType::Regular: updater.AddRegularUpdateSystem(layer.get()); break;
      case EUpdateType::Physics: updater.AddPhysicsSystem(layer.get()); break;
      case EUpdateType::UnscaledTime: updater.AddUnscaledTimeSystem(layer.get()); break;
      case EUpdateType::LateUpdate: updater.AddLateUpdateSystem(layer.get()); break;
    }
  }
}

BaseUpdateSystem& UpdateLayersManager::GetUpdaterForLayer(EUpdateLayer layer) const {
  // A negative value such as -1 becomes a huge size_t, so the one comparison below rejects both
  // ends.
  const auto index = static_cast<size_t>(static_cast<int>(layer));
  if (index >= updateLayers.size()) throw std::out_of_range("The given update layer is not present.");
  return *updateLayers[index];
}

}  // namespace framework
