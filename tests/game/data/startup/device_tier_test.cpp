// The device tier from the memory size, and what each tier's entry does to the third-person camera's
// motion blur and the physics step.
#include "game/data/startup/device_tier_resolver.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/data/parameters/camera_parameters.h"
#include "tests/game/data/parameters/parameters_fixture.h"

namespace {

using game::DeviceTierResolver;
using game::EDeviceTier;
using game::GameParametersByDeviceTierConfigurator;

// Pins the tier boundaries as a plain function of megabytes, then applies a tier's entry to
// parameter assets written by the test. The fixture's constructor writes the tier table, and each
// configurator test writes the camera asset before it calls ApplyGameParametersByDeviceTier. The
// outcome is read back from the camera parameters, the engine's fixed step and the log.
TEST(DeviceTierResolver, TiersChangeAt1500And3500Megabytes) {
  const std::pair<int, EDeviceTier> table[] = {
      {0, EDeviceTier::Low},     {1499, EDeviceTier::Low},  {1500, EDeviceTier::Mid},
      {3499, EDeviceTier::Mid},  {3500, EDeviceTier::High}, {65536, EDeviceTier::High},
  };
  for (const auto& [megabytes, tier] : table) EXPECT_EQ(DeviceTierResolver::ResolveDeviceTier(megabytes), tier) << megabytes;
}

class DeviceTierConfiguratorTest : public test::ParametersTest {
 protected:
  // Low allows motion blur, Mid does not, High has no entry.
  DeviceTierConfiguratorTest() {
    assets.Write("Parameters/GameParametersByDeviceTiers.json",
                 R"({"gameParametersByDeviceTiers":[)"
                 R"({"isMotionBlurEnabled":true,"fixedTimestep":0.03,"m_DeviceTier":0},)"
                 R"({"isMotionBlurEnabled":false,"fixedTimestep":0.025,"m_DeviceTier":1}]})");
  }
  void ShipCamera(bool motionBlur) {
    assets.Write("Parameters/CameraParameters.json",
                 std::string(R"({"data":{"MotionBlur":)") + (motionBlur ? "true" : "false") + "}}");
  }
};

// The camera's flag and the entry's flag combine as a logical and: false with true gives false
// here. Copying the entry's flag over the camera's would give true and fail.
TEST_F(DeviceTierConfiguratorTest, AnEntryThatAllowsMotionBlurKeepsTheCamerasOwnChoice) {
  ShipCamera(false);
  GameParametersByDeviceTierConfigurator::ApplyGameParametersByDeviceTier(EDeviceTier::Low);
  EXPECT_FALSE(game::CameraParameters::InstanceData().MotionBlur);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.03f);
  EXPECT_TRUE(log.Contains("<size=16>Device Tier: <b>Low</b>\nMotion Blur Enabled: <b>True</b>\nFixed Timestep: <b>0.03</b>\n</size>"));
}

TEST_F(DeviceTierConfiguratorTest, AnEntryWithoutMotionBlurTurnsItOff) {
  // The camera starts with blur on, so the false read below can come from nothing but the entry.
  ShipCamera(true);
  GameParametersByDeviceTierConfigurator::ApplyGameParametersByDeviceTier(EDeviceTier::Mid);
  EXPECT_FALSE(game::CameraParameters::InstanceData().MotionBlur);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.025f);
}

TEST_F(DeviceTierConfiguratorTest, ATierWithoutAnEntryTakesTheDefaultWithAnError) {
  ShipCamera(true);
  GameParametersByDeviceTierConfigurator::ApplyGameParametersByDeviceTier(EDeviceTier::High);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't resolve GameParametersByDeviceTier for device tier: High"));
  EXPECT_TRUE(game::CameraParameters::InstanceData().MotionBlur);
  // 0.02 is neither Low's 0.03 nor Mid's 0.025, so no entry of the table was borrowed for High.
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(log.Contains("Device Tier: <b>Mid</b>"));
}

}  // namespace
