/*
 * Joins and leaves the update layer behind a flag, so repeated enables or disables reach it once.
 */
#include "framework/update/base_updatable.h"

namespace framework {

void BaseUpdatable::AddToUpdate() {
  if (subcribedToUpdate) return;
  subcribedToUpdate = true;
  UpdateSystem().AddToUpdate(this);
}

void BaseUpdatable::RemovedFromUpdate() {
  if (!subcribedToUpdate) return;
  subcribedToUpdate = false;
  UpdateSystem().RemoveFromUpdate(this);
}

}  // namespace framework
