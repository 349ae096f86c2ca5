/*
 * Ticks a layer's entries in the order they were added and drops the dead ones along the way.
 * Adding goes through Append, which refuses null and duplicates and records how to tell that the
 * object has died.
 */
#include "framework/update/base_update_system.h"

namespace framework {

void BaseUpdateSystem::UpdateObject(float deltaTime) {
  // A paused layer does not drop entries either; they wait for the next running tick.
  if (IsPaused()) return;
  size_t index = 0;
  while (index < updatables_.size()) {
    Entry& entry = updatables_[index];
    IUpdatable* object = entry.object;
    if (entry.gone() || object->CanBeRemovedFromUpdate()) {
      updatables_.erase(updatables_.begin() + static_cast<std::ptrdiff_t>(index));
      continue;
    }
    // The object may leave the list during its own tick; an owned one must outlive that tick.
    const std::shared_ptr<IUpdatable> keepAlive = entry.owned;
    // The tick may add or erase entries, so `entry` must not be used after this call.
    object->UpdateObject(deltaTime);
    ++index;
  }
}

long BaseUpdateSystem::Find(const IUpdatable* object) const {
  for (size_t i = 0; i < updatables_.size(); ++i)
    if (updatables_[i].object == object && !updatables_[i].gone()) return static_cast<long>(i);
  return -1;
}

void BaseUpdateSystem::Append(IUpdatable* object, std::shared_ptr<IUpdatable> owned) {
  if (object == nullptr || Find(object) >= 0) return;
  Entry entry{object, nullptr, object->Life(), std::move(owned)};
  if (const auto* engineObject = dynamic_cast<const engine::Object*>(object)) entry.life = engineObject->lifeToken();
  updatables_.push_back(std::move(entry));
}

void BaseUpdateSystem::AddToUpdate(IUpdatable* object) { Append(object, nullptr); }

void BaseUpdateSystem::AddToUpdate(std::shared_ptr<IUpdatable> object) {
  // Read before the move, which empties `object`.
  IUpdatable* raw = object.get();
  Append(raw, std::move(object));
}

void BaseUpdateSystem::RemoveFromUpdate(IUpdatable* object) {
  const long index = Find(object);
  if (index >= 0) updatables_.erase(updatables_.begin() + index);
}

}  // namespace framework
