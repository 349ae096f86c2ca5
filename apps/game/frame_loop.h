#pragma once
#include "apps/game/platform.h"
#include "engine/core/engine.h"

namespace game_app {

// Runs frames with real deltas until the platform quits or `maxFrames` (if not negative) have run,
// paced to Time::targetFrameRate() where the display does not pace it. With `fpsLogSeconds` above
// 0 the mean frame rate is logged every that many seconds.
void RunFrameLoop(engine::Engine& engine, Platform& platform, int maxFrames, int fpsLogSeconds = 0);

}  // namespace game_app
