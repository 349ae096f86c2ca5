#pragma once
// The layers a plain (non-component) animation has joined, so it can leave them all when it dies:
// a layer only refers to what it ticks. An animation owned by a shared_ptr joins as a shared entry
// instead (the layer keeps it alive while listed) and records nothing here.
#include <memory>
#include <vector>

#include "framework/update/updatable.h"

namespace framework {

class UpdaterMembership {
 public:
  explicit UpdaterMembership(IUpdatable& owner) : owner_(owner) {}
  UpdaterMembership(const UpdaterMembership&) = delete;
  UpdaterMembership& operator=(const UpdaterMembership&) = delete;
  ~UpdaterMembership();

  // `shared` is the owner's own shared_ptr when it has one (else null).
  void Join(IUpdater& updater, std::shared_ptr<IUpdatable> shared);
  void Leave(IUpdater& updater);

 private:
  IUpdatable& owner_;
  std::vector<IUpdater*> joined_;
};

}  // namespace framework
