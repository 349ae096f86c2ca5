#pragma once
// Component lookups and hierarchy-wide settings on scene objects.
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/bounds.h"

namespace framework {

// Sets each object that is still there active or inactive.
void SetObjectsActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active);

// Fills `result` with the object's first T when it is null or destroyed; otherwise leaves it.
template <typename T>
void GetComponentIfNull(const engine::GameObject& object, engine::Ref<T>& result) {
  if (!result) result = object.GetComponent<T>();
}
template <typename T>
void GetComponentIfNull(const engine::Component& component, engine::Ref<T>& result) {
  GetComponentIfNull(component.gameObject(), result);
}
// The same with the engine's search of the object and its (active) children.
template <typename T>
void GetComponentInChildrenIfNull(const engine::Component& component, engine::Ref<T>& result) {
  if (!result) result = component.GetComponentInChildren<T>();
}

template <typename T>
T* AddComponentIfNone(engine::GameObject& object) {
  if (T* existing = object.GetComponent<T>()) return existing;
  return object.AddComponent<T>();
}

// The object and its parents upwards, inactive ones included; null for a null object.
template <typename T>
T* GetComponentInParentIncludingInactive(const engine::GameObject* object) {
  return object != nullptr ? object->GetComponentInParent<T>(true) : nullptr;
}

// Every T in the subtree of each direct child, child after child; the object's own are left out.
template <typename T>
std::vector<T*> GetComponentsInChildrenOnly(const engine::Component& component) {
  std::vector<T*> found;
  for (engine::Transform* child : component.transform().children()) child->gameObject().GetComponentsInChildren(found);
  return found;
}

// Sets `enabled` on the object's first T, when it has one.
template <typename T>
void ToggleComponent(const engine::GameObject& object, bool enabled) {
  if (T* component = object.GetComponent<T>()) component->SetEnabled(enabled);
}

// Sets `enabled` on every collider of type T on the object.
template <typename T>
void ToggleColiders(const engine::GameObject& object, bool enabled) {
  for (T* collider : object.GetComponents<T>()) collider->SetEnabled(enabled);
}

// World bounds enclosing every renderer of type T (anything with `bounds()`) in the object and its
// children; false with zero bounds when there is none.
template <typename T>
bool TryGetSharedBoundsFromChild(const engine::GameObject& object, engine::Bounds& bounds) {
  const std::vector<T*> renderers = object.GetComponentsInChildren<T>();
  bounds = engine::Bounds();
  if (renderers.empty()) return false;
  bounds = renderers.front()->bounds();
  for (size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(renderers[i]->bounds());
  return true;
}

// Instance identifier of an object -> its layer.
using LayersData = std::unordered_map<int, int>;

// The object's layer and, depth first in child order, every descendant's.
void SetLayerForAllInChildAndParent(engine::GameObject& object, int layer);
// The same; `oldLayersData` becomes a new map of every visited object's previous layer.
void SetLayerForAllInChildAndParent(engine::GameObject& object, int layer, LayersData& oldLayersData);
// Puts back the layer of each object of the subtree that is in the map; the others keep theirs.
void SetLayersForAllInChildAndParent(engine::GameObject& object, const LayersData& layersData);

// Logs the object's name and the names from it up to (not including) its root.
void DebugObjectHierarchy(const engine::Transform& transform);
inline void DebugObjectHierarchy(const engine::GameObject& object) { DebugObjectHierarchy(object.transform()); }

}  // namespace framework
