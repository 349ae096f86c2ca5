#pragma once
// The player's car: one instance, kept from level to level, loaded from the resource "PlayerCar".
// Its respawn delay and lateral smoothing come from GlobalGameParameters; it drives by the touch
// input (IPlayerCarControls) and shows its speed scaled to the car tier's TopSpeed spec value.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "framework/resources/delayed_resource_request_wrapper.h"
#include "game/race/cars/car_actor.h"
#include "game/race/input/player_car_controls.h"

namespace engine {
class Template;
}

namespace game {

class PlayerCarActor final : public CarActor, public IPlayerCarControls {
 public:
  static constexpr const char* kResourcePath = "PlayerCar";
  using LoadWrapper = framework::DelayedResourceRequestWrapper<engine::Template>;

  // The one player car; null before it is made (or after it was destroyed).
  static PlayerCarActor* Current() { return s_Current.get(); }
  static const std::string& LoadedCarName() { return s_LoadedCarName; }

  // Defined with the level set-up (game/flow/cars), which dresses the car through its look.
  // Only when there is no player car: loads and makes "PlayerCar" at once, inactive, dressed.
  static void PerfromInitialSetup(const std::string& carName);
  // Re-dresses an existing car and returns null; otherwise a wrapper whose completion makes it.
  static std::unique_ptr<LoadWrapper> SetupPlayerCar(const std::string& carName);
  static void ApplyCurrentCarUpgrades();

  int MaxSpeedByCarTier() const { return m_MaxSpeedByCarTier; }
  void SetMaxSpeedByCarTier(int maxSpeed) { m_MaxSpeedByCarTier = maxSpeed; }

  float RespawnDelayOnCrash() const override;
  float TargetPositionLateralOffsetChangeSmoothingTime() const override;
  float TargetPositionLateralOffsetChangeSmoothingMaxSpeed() const override;

  // IPlayerCarControls.
  void EnableCarAcceleration() override { CarActor::EnableCarAcceleration(); }
  void StartStopping() override { CarActor::StartStopping(); }
  void ChangeLaterOffsetByAmountAndEnableAcceleration(float laterOffsetChangeAmountInUnits) override {
    CarActor::ChangeLaterOffsetByAmountAndEnableAcceleration(laterOffsetChangeAmountInUnits);
  }

  // Makes this car the current player car (the instance made from "PlayerCar").
  void MakeCurrent();
  static void SetLoadedCarName(std::string carName) { s_LoadedCarName = std::move(carName); }

  template <class V>
  void visit(V& v) {
    CarActor::visit(v);
  }

 protected:
  // After each frame: PlayerCarSpeedChanged with the shown speed.
  void LateUpdate() override;

 private:
  int m_MaxSpeedByCarTier = 0;
  static inline engine::Ref<PlayerCarActor> s_Current;
  static inline std::string s_LoadedCarName;
};

}  // namespace game
