#pragma once
// What the device says about itself; the game picks its quality tier from the memory size.
#include <string>

namespace engine {

class DeviceInfo {
 public:
  // The machine's memory in megabytes (SDL's answer; 0 when it cannot tell).
  static int systemMemorySize();
  static int processorCount();
  // The platform does not name the processor or its clock through SDL: "Unknown" and 0.
  static std::string processorType();
  static int processorFrequency();
  static std::string operatingSystem();
  // The display's refresh rate in Hz; 60 when the platform does not say (headless).
  static int refreshRate();
};

}  // namespace engine
