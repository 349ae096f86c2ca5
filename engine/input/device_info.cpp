#include "engine/input/device_info.h"

#include <SDL.h>

namespace engine {

int DeviceInfo::systemMemorySize() { return SDL_GetSystemRAM(); }

}  // namespace engine
