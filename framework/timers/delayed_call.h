#pragma once
// Runs an action once a layer's deltas since the call reach the delay; never inside the call, even
// with a delay of 0. A call made during a walk of the same layer is stepped later in that walk.
#include <memory>

#include "framework/timers/base_timer.h"
#include "framework/update/update_layer.h"
#include "framework/update/updatable.h"

namespace framework {

// The layer keeps the timer while it counts; keep the returned one to cancel with Stop().
std::shared_ptr<BaseTimer> CallActionDelayed(IUpdater& updater, BaseTimer::Action action, float delay);
// On a layer by value (throws engine::NullReferenceError before the layers exist); cannot be cancelled.
void CallActionDelayed(EUpdateLayer layer, BaseTimer::Action action, float delay);

}  // namespace framework
