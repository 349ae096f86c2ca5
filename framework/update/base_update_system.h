#pragma once
// One update layer: an ordered list of updatables walked once per tick.
// The walk re-reads the count before every entry. An entry that is null, whose engine object or
// lifetime has been destroyed, or whose CanBeRemovedFromUpdate is true is dropped in place without
// a tick (the walk stays on that index). An object added during the walk is ticked later in the
// same walk; one removed at or before the current entry makes the entry that moves into its place
// miss this walk. Nothing is caught: an exception from a ticked object ends the walk (and the
// ticker's pass), so framework objects stop themselves rather than throw.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "framework/update/updatable.h"

namespace framework {

class BaseUpdateSystem : public IUpdatable, public IUpdater {
 public:
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float deltaTime) override;
  void AddToUpdate(IUpdatable* object) override;
  void AddToUpdate(std::shared_ptr<IUpdatable> object) override;
  void RemoveFromUpdate(IUpdatable* object) override;
  // Forgets every entry at once; the objects are not told.
  void Clear() override { updatables_.clear(); }
  virtual bool IsPaused() const { return m_IsPaused; }
  void Pause() override { m_IsPaused = true; }
  void Resume() override { m_IsPaused = false; }

  size_t count() const { return updatables_.size(); }
  bool Contains(const IUpdatable* object) const { return Find(object) >= 0; }

 protected:
  // Room made up front, so a layer taking a timer or an object mid-race does not allocate.
  BaseUpdateSystem() { updatables_.reserve(kInitialCapacity); }

 private:
  struct Entry {
    IUpdatable* object = nullptr;
    std::shared_ptr<engine::LifeToken> life;        // set when the object is an engine object
    std::shared_ptr<const UpdatableLife> ownLife;  // set when a plain object keeps a lifetime
    std::shared_ptr<IUpdatable> owned;             // set when the layer keeps the object alive
    bool gone() const {
      return object == nullptr || (life && life->object == nullptr) || (ownLife && !ownLife->alive);
    }
  };
  static constexpr size_t kInitialCapacity = 64;

  long Find(const IUpdatable* object) const;
  void Append(IUpdatable* object, std::shared_ptr<IUpdatable> owned);

  std::vector<Entry> updatables_;
  bool m_IsPaused = false;
};

class SimpleUpdater final : public BaseUpdateSystem {};

}  // namespace framework
