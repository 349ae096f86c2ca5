#pragma once
// Delayed calls on the engine's routines.
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/utils/callback.h"

namespace framework {

// Starts a routine on `component` that waits `delay` seconds (real time when `unscaledTime`, else game
// time) and then calls `callback` when it is not null. Stopping the routine, or disabling the
// component, drops the call.
engine::RoutineHandle CallDelayedWithRoutine(engine::Component& component, float delay, Callback<void()> callback,
                                             bool unscaledTime);

// A routine (not started) that resumes once per frame until the scaled frame times it has seen reach
// `waitTime`; with `waitTime <= 0` it ends at once.
engine::Routine WaitRoutine(float waitTime);

}  // namespace framework
