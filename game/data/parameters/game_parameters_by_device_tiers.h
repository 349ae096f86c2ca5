#pragma once
// Per-device-tier settings (resource "Parameters/GameParametersByDeviceTiers").
#include <string>
#include <vector>

#include "game/data/parameters/device_tier.h"

namespace game {

class GameParametersByDeviceTier {
 public:
  bool isMotionBlurEnabled = false;
  float fixedTimestep = 0.0f;

  GameParametersByDeviceTier() = default;
  GameParametersByDeviceTier(EDeviceTier tier, bool motionBlur, float step)
      : isMotionBlurEnabled(motionBlur), fixedTimestep(step), m_DeviceTier(tier) {}

  EDeviceTier DeviceTier() const { return m_DeviceTier; }

  // {Mid, motion blur on, 0.02 s}.
  static GameParametersByDeviceTier Default();
  // Three lines for the start-up log: tier name, motion blur flag, fixed step.
  std::string ToString() const;

  template <class V>
  void visit(V& v) {
    v("isMotionBlurEnabled", isMotionBlurEnabled);
    v("fixedTimestep", fixedTimestep);
    v("m_DeviceTier", m_DeviceTier);
  }

 private:
  EDeviceTier m_DeviceTier = EDeviceTier::Low;
};

class GameParametersByDeviceTiers {
 public:
  static constexpr const char* kResourcePath = "Parameters/GameParametersByDeviceTiers";
  static GameParametersByDeviceTiers& Instance();

  // The first entry of the tier; Default() with a logged error when there is none.
  GameParametersByDeviceTier GetGameParametersByDeviceTier(EDeviceTier deviceTier) const;

  const std::vector<GameParametersByDeviceTier>& Entries() const { return gameParametersByDeviceTiers; }

  template <class V>
  void visit(V& v) {
    v("gameParametersByDeviceTiers", gameParametersByDeviceTiers);
  }

 private:
  std::vector<GameParametersByDeviceTier> gameParametersByDeviceTiers;
};

}  // namespace game
