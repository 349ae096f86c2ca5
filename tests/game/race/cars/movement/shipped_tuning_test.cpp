// The shipped movement tunings: they load, their values keep the car able to reach and hold its
// top speed, and the shown speed reads each upgrade level's TopSpeed value at the top speed.
#include <gtest/gtest.h>

#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"
#include "game/data/catalogues/car_bank.h"
#include "game/data/parameters/car_movement_export_import.h"
#include "game/race/cars/movement/car_speed.h"
#include "tests/support/engine_fixture.h"

namespace {

using game::CarMovementParameters;

class ShippedTuningTest : public test::EngineTest {
 protected:
  // The assets are cached per run; each test loads them from its own store.
  ShippedTuningTest() { framework::StaticInstances::ResetForTests(); }
  ~ShippedTuningTest() override { framework::StaticInstances::ResetForTests(); }

  void TearDown() override {
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EngineTest::TearDown();
  }

  std::vector<CarMovementParameters*> AllTunings() {
    auto& bridge = game::CarMovementExportImport::Instance();
    std::vector<CarMovementParameters*> all = bridge.BotVariantParameters();
    all.push_back(bridge.PlayerParameters());
    all.push_back(store.LoadData<CarMovementParameters>("Parameters/CarMovement/Boss"));
    return all;
  }

  engine::ResourceStore store;
};

TEST_F(ShippedTuningTest, EveryTuningCanReachAndHoldItsTopSpeed) {
  const std::vector<CarMovementParameters*> all = AllTunings();
  ASSERT_EQ(all.size(), 5u);
  for (const CarMovementParameters* p : all) {
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->MaxSpeedKMPerHour, 150.0f);
    // The torque curve spans the whole way to the top speed, and still drives there.
    EXPECT_EQ(p->SpeedRangeInKMPerHour.max, p->MaxSpeedKMPerHour);
    const float torqueAtTop = p->MotorTorqueRange.Lerp(p->MotorTorqueOverSpeedCurve.Evaluate(1.0f));
    EXPECT_GT(torqueAtTop, 0.3f * p->MotorTorqueRange.max);
    EXPECT_GT(p->BrakeForce, 0.0f);
    // The allowances widen while a lane change is under way; a car on its roof is left to the crash detection.
    EXPECT_LT(p->MinMaxVelocityAngleDeviationFromTargetPointDirectionByLateralOffset.min,
              p->MinMaxVelocityAngleDeviationFromTargetPointDirectionByLateralOffset.max);
    EXPECT_LT(p->AllowedYRotationDeviationFromRoadDirectionAnglesRange.min,
              p->AllowedYRotationDeviationFromRoadDirectionAnglesRange.max);
    EXPECT_LT(p->MaxAngleDeviationFromRoadNormalForClamping, 90.0f);
    EXPECT_GT(p->MaxAllowedVerticalVelocity, 0.0f);
  }
}

TEST_F(ShippedTuningTest, OpponentVariantsAreOrderedAroundThePlayer) {
  const std::vector<CarMovementParameters*> all = AllTunings();
  ASSERT_EQ(all.size(), 5u);
  for (const CarMovementParameters* p : all) ASSERT_NE(p, nullptr);
  const float rookie = all[0]->MaxSpeedKMPerHour, racer = all[1]->MaxSpeedKMPerHour, pro = all[2]->MaxSpeedKMPerHour;
  const float player = all[3]->MaxSpeedKMPerHour, boss = all[4]->MaxSpeedKMPerHour;
  EXPECT_LT(rookie, racer);
  EXPECT_LT(racer, player);
  EXPECT_LT(player, pro);
  EXPECT_LT(pro, boss);
}

// Every TopSpeed stage of every car tier: the tuning's top speed reads as that stage's value, half
// of it as half, standstill as 0, and a faster car (a bot override) never reads above the stage.
TEST_F(ShippedTuningTest, ShownSpeedAtEachTopSpeedLevel) {
  const CarMovementParameters* player = game::CarMovementExportImport::Instance().PlayerParameters();
  ASSERT_NE(player, nullptr);
  const float top = player->MaxSpeedKMPerHour;
  int stages = 0;
  for (const game::Car& car : game::CarBank::Instance().Cars()) {
    for (const game::CarTier& tier : car.Tiers()) {
      float previous = 0.0f;
      for (const game::SpecUpgradeStage& stage : tier.MaxSpeedUpgradeValues) {
        const float value = static_cast<float>(stage.Value);
        EXPECT_FLOAT_EQ(game::CarSpeed::ShownKmPerHour(top, top, value), value);
        EXPECT_FLOAT_EQ(game::CarSpeed::ShownKmPerHour(top * 0.5f, top, value), value * 0.5f);
        EXPECT_FLOAT_EQ(game::CarSpeed::ShownKmPerHour(top * 1.2f, top, value), value);
        EXPECT_EQ(game::CarSpeed::ShownKmPerHour(0.0f, top, value), 0.0f);
        EXPECT_GE(value, previous) << car.carName;
        previous = value;
        ++stages;
      }
    }
  }
  EXPECT_GT(stages, 0);
  EXPECT_EQ(game::CarSpeed::ShownKmPerHour(100.0f, 0.0f, 240.0f), 0.0f);  // no top speed: 0, not NaN
}

}  // namespace
