#pragma once
// What the update layers tick, and what a layer offers.
#include <memory>

namespace framework {

class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  // Asked right before each tick; true makes the layer drop the object instead of ticking it.
  virtual bool CanBeRemovedFromUpdate() const = 0;
  virtual void UpdateObject(float deltaTime) = 0;
};

// An updatable that keeps its own flag of being in a layer (see registerable_extensions.h).
class IRegisterableUpdatable : public IUpdatable {
 public:
  virtual bool IsRegistered() const = 0;
  virtual void SetIsRegistered(bool registered) = 0;
};

class IUpdater {
 public:
  virtual ~IUpdater() = default;
  // Appends the object unless it is already listed; null is ignored. The layer only refers to it.
  virtual void AddToUpdate(IUpdatable* object) = 0;
  // The same for an object nobody else owns (a delayed call): the layer keeps it alive while listed.
  virtual void AddToUpdate(std::shared_ptr<IUpdatable> object) = 0;
  virtual void RemoveFromUpdate(IUpdatable* object) = 0;
  virtual void Clear() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

}  // namespace framework
