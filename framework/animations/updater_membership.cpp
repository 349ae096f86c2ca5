/*
 * Records the updaters an owner joined by plain pointer, so that destruction can remove it from
 * each.
 */
#include "framework/animations/updater_membership.h"

#include <algorithm>

namespace framework {

UpdaterMembership::~UpdaterMembership() {
  // Recorded updaters must still exist at this point.
  for (IUpdater* updater : joined_) updater->RemoveFromUpdate(&owner_);
}

void UpdaterMembership::Join(IUpdater& updater, std::shared_ptr<IUpdatable> shared) {
  if (shared) {
    updater.AddToUpdate(std::move(shared));
    return;
  }
  updater.AddToUpdate(&owner_);
  // Joining the same updater twice leaves one record, so the destructor removes once.
  if (std::find(joined_.begin(), joined_.end(), &updater) == joined_.end()) joined_.push_back(&updater);
}

void UpdaterMembership::Leave(IUpdater& updater) {
  updater.RemoveFromUpdate(&owner_);
  joined_.erase(std::remove(joined_.begin(), joined_.end(), &updater), joined_.end());
}

}  // namespace framework
