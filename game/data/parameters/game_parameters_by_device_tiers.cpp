/*
 * Looks up the settings of a device tier in the loaded asset and formats them for the log.
 */
#include "game/data/parameters/game_parameters_by_device_tiers.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/data/parameters/data_asset.h"

namespace game {

GameParametersByDeviceTier GameParametersByDeviceTier::Default() {
  return GameParametersByDeviceTier(EDeviceTier::Mid, true, 0.02f);
}

std::string GameParametersByDeviceTier::ToString() const {
  return engine::Format("Device Tier: <b>{0}</b>\n", framework::EnumMemberName(m_DeviceTier)) +
         engine::Format("Motion Blur Enabled: <b>{0}</b>\n", isMotionBlurEnabled) +
         engine::Format("Fixed Timestep: <b>{0}</b>\n", fixedTimestep);
}

GameParametersByDeviceTiers& GameParametersByDeviceTiers::Instance() {
  return DataAssetInstance<GameParametersByDeviceTiers>::Get(kResourcePath);
}

// Entries are searched in stored order, so a later duplicate of a tier has no effect. The result
// is a copy: changing it does not alter the asset.
GameParametersByDeviceTier GameParametersByDeviceTiers::GetGameParametersByDeviceTier(EDeviceTier deviceTier) const {
  for (const GameParametersByDeviceTier& entry : gameParametersByDeviceTiers)
    if (entry.DeviceTier() == deviceTier) return entry;
  engine::Log::Error(std::string("Can't resolve GameParametersByDeviceTier for device tier: ") +
                     std::string(framework::EnumMemberName(deviceTier)));
  // The fallback keeps its own tier: after a failed lookup for High, DeviceTier() on the result
  // reads Mid.
  return GameParametersByDeviceTier::Default();
}

}  // namespace game
