/*
 * Wraps an action in a timer that is already running and hands it to an updater, which steps it;
 * the layer overload looks up the updater and drops the returned timer.
 */
#include "framework/timers/delayed_call.h"

#include "framework/update/update_layer_extensions.h"

namespace framework {

std::shared_ptr<BaseTimer> CallActionDelayed(IUpdater& updater, BaseTimer::Action action, float delay) {
  auto timer = std::make_shared<BaseTimer>(delay, true, std::move(action), false);
  updater.AddToUpdate(std::shared_ptr<IUpdatable>(timer));
  return timer;
}

void CallActionDelayed(EUpdateLayer layer, BaseTimer::Action action, float delay) {
  CallActionDelayed(GetUpdater(layer), std::move(action), delay);
}

}  // namespace framework
