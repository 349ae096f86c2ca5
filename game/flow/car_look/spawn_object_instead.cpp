/*
 * Reads the old piece's placement, destroys it, then creates the new instance under the same
 * parent and repoints the caller's reference. Callers check the template for null first, so a
 * missing one never costs them the old piece.
 */
#include "game/flow/car_look/spawn_object_instead.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"

namespace game {

engine::GameObject* SpawnObjectInstead(engine::Ref<engine::GameObject>& piece, const engine::Template& prefab,
                                       engine::Transform& fallbackParent) {
  engine::Transform* parent = &fallbackParent;
  // These defaults stand when there is no old piece, or when it has already been destroyed.
  engine::Vector3 localPosition = engine::Vector3::zero;
  engine::Quaternion localRotation = engine::Quaternion::identity;
  engine::Vector3 localScale = engine::Vector3::one;
  if (engine::GameObject* old = piece.get()) {
    const engine::Transform& t = old->transform();
    parent = t.parent();
    localPosition = t.localPosition();
    localRotation = t.localRotation();
    localScale = t.localScale();
    engine::Destroy(old);
  }
  engine::GameObject* spawned = prefab.Instantiate(parent);
  engine::Transform& t = spawned->transform();
  // The template root's own placement is overwritten: a root scaled by 2 that replaces a piece of
  // scale 1 ends at scale 1.
  t.SetLocalPositionAndRotation(localPosition, localRotation);
  t.SetLocalScale(localScale);
  piece = spawned;
  return spawned;
}

engine::TemplateHandle LoadLookTemplate(const std::string& path) {
  engine::TemplateHandle prefab = engine::ResourceStore::Current().Load<engine::Template>(path);
  if (prefab == nullptr) LogMissingLookTemplate(path);
  return prefab;
}

void LogMissingLookTemplate(const std::string& path) {
  engine::Log::Error(engine::Format("Car look template \"{0}\" is missing; the old piece stays.", path));
}

}  // namespace game
