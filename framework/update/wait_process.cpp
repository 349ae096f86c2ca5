#include "framework/update/wait_process.h"

namespace framework {

void WaitProcess::Start(Callback<bool()> condition_, Callback<void()> onCompleteAction_, IUpdater& updater_) {
  condition = std::move(condition_);
  onCompleteAction = std::move(onCompleteAction_);
  updater = &updater_;
  updater->AddToUpdate(this);
}

void WaitProcess::Stop() {
  if (updater == nullptr) return;
  condition = nullptr;
  onCompleteAction = nullptr;
  updater->RemoveFromUpdate(this);
}

void WaitProcess::UpdateObject(float /*deltaTime*/) {
  if (!condition()) return;
  // Done with this object before the action runs: the action may destroy it.
  const Callback<void()> action = std::move(onCompleteAction);
  updater->RemoveFromUpdate(this);
  condition = nullptr;
  onCompleteAction = nullptr;
  action();
}

}  // namespace framework
