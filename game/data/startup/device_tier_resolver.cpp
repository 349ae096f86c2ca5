/*
 * Turns the device's memory size into a quality tier, then writes that tier's parameters into the
 * shared camera data and the engine's fixed time step.
 */
#include "game/data/startup/device_tier_resolver.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/input/device_info.h"
#include "game/data/parameters/camera_parameters.h"
#include "game/data/parameters/game_parameters_by_device_tiers.h"

namespace game {

EDeviceTier DeviceTierResolver::ResolveDeviceTier() { return ResolveDeviceTier(engine::DeviceInfo::systemMemorySize()); }

EDeviceTier DeviceTierResolver::ResolveDeviceTier(int systemMemoryMegabytes) {
  // The checks rise, so each limit belongs to the tier above it: 1499 is Low, 1500 and 3499 are
  // Mid, 3500 is High.
  if (systemMemoryMegabytes < kMidTierMinMemoryMegabytes) return EDeviceTier::Low;
  if (systemMemoryMegabytes < kHighTierMinMemoryMegabytes) return EDeviceTier::Mid;
  return EDeviceTier::High;
}

void GameParametersByDeviceTierConfigurator::ResolveAndApplyGameParametersByDeviceTier() {
  ApplyGameParametersByDeviceTier(DeviceTierResolver::ResolveDeviceTier());
}

void GameParametersByDeviceTierConfigurator::ApplyGameParametersByDeviceTier(EDeviceTier tier) {
  const GameParametersByDeviceTier entry = GameParametersByDeviceTiers::Instance().GetGameParametersByDeviceTier(tier);
  CameraParameters::Data& camera = CameraParameters::InstanceData();
  // The result overwrites the camera's own flag, so applying a more generous tier later can't
  // bring blur back.
  camera.MotionBlur = camera.MotionBlur && entry.isMotionBlurEnabled;
  engine::Time::SetFixedDeltaTime(entry.fixedTimestep);
  engine::Log::Info(engine::Format("<size=16>{0}</size>", entry.ToString()));
}

}  // namespace game
