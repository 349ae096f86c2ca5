#pragma once
// What the update layers tick, and what a layer offers.
#include <memory>

namespace framework {

// Shared by an updatable and every layer that lists it; cleared when the updatable is destroyed.
struct UpdatableLife {
  bool alive = true;
};

class IUpdatable {
 public:
  virtual ~IUpdatable() = default;
  // Asked right before each tick; true makes the layer drop the object instead of ticking it.
  virtual bool CanBeRemovedFromUpdate() const = 0;
  virtual void UpdateObject(float deltaTime) = 0;
  // Set by an object that may die while listed (see UpdatableLifetime): the layer then drops the
  // entry without touching it. Engine objects need none: the layer checks their own life token.
  virtual std::shared_ptr<const UpdatableLife> Life() const { return nullptr; }
};

// A member that marks its owner dead for every layer the moment the owner is destroyed, so a layer
// never ticks a plain object after its scope ends. A copy is a new object with a life of its own.
class UpdatableLifetime {
 public:
  UpdatableLifetime() : life_(std::make_shared<UpdatableLife>()) {}
  UpdatableLifetime(const UpdatableLifetime&) : UpdatableLifetime() {}
  UpdatableLifetime& operator=(const UpdatableLifetime&) { return *this; }
  ~UpdatableLifetime() { life_->alive = false; }
  std::shared_ptr<const UpdatableLife> life() const { return life_; }

 private:
  std::shared_ptr<UpdatableLife> life_;
};

// An updatable that keeps its own flag of being in a layer (see registerable_extensions.h).
class IRegisterableUpdatable : public IUpdatable {
 public:
  virtual bool IsRegistered() const = 0;
  virtual void SetIsRegistered(bool registered) = 0;
};

// A registerable updatable that stays listed until it is removed (its owner removes it when it is
// disabled or destroyed), keeping the flag itself.
class ListedUpdatable : public IRegisterableUpdatable {
 public:
  bool IsRegistered() const override { return registered_; }
  void SetIsRegistered(bool registered) override { registered_ = registered; }
  bool CanBeRemovedFromUpdate() const override { return false; }

 private:
  bool registered_ = false;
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
