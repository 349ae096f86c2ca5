/*
 * Applies settings to object lists and whole subtrees; the layer functions share one recursive
 * walk, and the map filled by the saving overload is what the restoring function reads.
 */
#include "framework/utils/object_extensions.h"

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace framework {

void SetObjectsActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  for (const engine::Ref<engine::GameObject>& object : objects)
    if (object != nullptr) object->SetActive(active);
}
namespace {

void ForSubtree(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
  // The object is visited before its children are listed.
  visit(object);
  for (engine::Transform* child : object.transform().children()) ForSubtree(child->gameObject(), visit);
}

}  // namespace

void SetLayerForAllInChildAndParent(engine::GameObject& object, int layer) {
  ForSubtree(object, [layer](engine::GameObject& o) { o.SetLayer(layer); });
}

void SetLayerForAllInChildAndParent(engine::GameObject& object, int layer, LayersData& oldLayersData) {
  // Emptied first, so entries from an earlier save cannot be restored by mistake.
  oldLayersData = LayersData();
  ForSubtree(object, [&](engine::GameObject& o) {
    // Must precede SetLayer, or the map would record the new layer.
    oldLayersData[o.instanceId()] = o.layer();
    o.SetLayer(layer);
  });
}

void SetLayersForAllInChildAndParent(engine::GameObject& object, const LayersData& layersData) {
  ForSubtree(object, [&](engine::GameObject& o) {
    // Matching is by instance identifier, so reparenting within the subtree does not matter.
    if (auto found = layersData.find(o.instanceId()); found != layersData.end()) o.SetLayer(found->second);
  });
}

void DebugObjectHierarchy(const engine::Transform& transform) {
  std::string path;
  // Stops at the transform without a parent, so a root logs an empty path. For C under B under
  // root A, the path is "C -> B".
  for (const engine::Transform* t = &transform; t->parent() != nullptr; t = t->parent())
    path += (path.empty() ? "" : " -> ") + t->gameObject().name();
  engine::Log::Info(engine::Format("DebugObjectHierarchy: {0}", transform.gameObject().name()) + "\n" + path);
}

}  // namespace framework
