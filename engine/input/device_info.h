#pragma once
// What the device says about itself; the game picks its quality tier from the memory size.
namespace engine {

class DeviceInfo {
 public:
  // The machine's memory in megabytes (SDL's answer; 0 when it cannot tell).
  static int systemMemorySize();
};

}  // namespace engine
