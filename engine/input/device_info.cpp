/*
 * Answers device queries from SDL, with fixed values where there is nothing to ask.
 */
#include "engine/input/device_info.h"

#include <SDL.h>

namespace engine {

int DeviceInfo::systemMemorySize() { return SDL_GetSystemRAM(); }
int DeviceInfo::processorCount() { return SDL_GetCPUCount(); }
std::string DeviceInfo::processorType() { return "Unknown"; }
int DeviceInfo::processorFrequency() { return 0; }
std::string DeviceInfo::operatingSystem() { return SDL_GetPlatform(); }

int DeviceInfo::refreshRate() {
  SDL_DisplayMode mode;
  // The display can only be queried with video initialized, and SDL reports a rate of 0 when it is
  // unspecified.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

}  // namespace engine
