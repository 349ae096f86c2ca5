#pragma once
#include "apps/game/platform.h"
#include "engine/core/engine.h"

namespace game_app {

// Runs frames with real deltas until the platform quits or `maxFrames` (if not negative) have run,
// paced to Time::targetFrameRate() where the display does not pace it.
void RunFrameLoop(engine::Engine& engine, Platform& platform, int maxFrames);

}  // namespace game_app
