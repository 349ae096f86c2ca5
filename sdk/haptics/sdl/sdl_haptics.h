#pragma once
// The haptics device through SDL: the first device with a rumble motor. Kept apart from the
// haptics package so an executable without a platform (the headless race) never loads SDL.
#include <memory>

#include "sdk/haptics/haptics.h"

namespace sdk {

// Null when no device can rumble.
std::unique_ptr<IHapticsBackend> OpenSdlHapticsDevice();

}  // namespace sdk
