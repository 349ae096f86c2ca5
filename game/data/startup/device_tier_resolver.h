#pragma once
// The device's quality tier from its memory, and what the tier changes: motion blur may only be
// turned off, and the physics step is the tier's.
#include "game/data/parameters/device_tier.h"

namespace game {

class DeviceTierResolver {
 public:
  static constexpr int kMidTierMinMemoryMegabytes = 1500;
  static constexpr int kHighTierMinMemoryMegabytes = 3500;

  DeviceTierResolver() = delete;
  // From the machine's memory size.
  static EDeviceTier ResolveDeviceTier();
  // Below 1500 MB Low, below 3500 MB Mid, otherwise High.
  static EDeviceTier ResolveDeviceTier(int systemMemoryMegabytes);
};

class GameParametersByDeviceTierConfigurator {
 public:
  GameParametersByDeviceTierConfigurator() = delete;
  // The tier's entry (the default entry, with an error, when the table has none): third-person
  // motion blur stays on only when the entry allows it, the fixed step becomes the entry's, and
  // the entry is logged.
  static void ResolveAndApplyGameParametersByDeviceTier();
  static void ApplyGameParametersByDeviceTier(EDeviceTier tier);
};

}  // namespace game
