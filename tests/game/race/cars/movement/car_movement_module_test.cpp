/*
 * Runs the car movement module against a fake body and fake wheels, then reads back what it wrote
 * to them: velocity, rotation, force, torques and steering. A test sets the body's state and the
 * module's inputs, calls Step for one update and checks the fakes. State carries over from one
 * Step to the next, so several tests set the velocity again before each step, while others rely on
 * the value the last step left. Expected numbers follow from the round tuning, whose maximum speed
 * is 200 km/h.
 */
#include "game/race/cars/movement/car_movement_module.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "tests/game/race/cars/movement/fake_car.h"
#include "tests/game/race/cars/movement/movement_tuning_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::CarMovementModule;

float Kmh(float metresPerSecond) { return metresPerSecond * 3.6f; }
// Signed heading about the up axis in degrees: Euler(0, 40, 0) gives 40, and a turn the other way
// is negative.
float Yaw(Quaternion q) { return Vector3::SignedAngle(Vector3::forward, q * Vector3::forward, Vector3::up); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// A car at the origin of a flat road along +z, looking at a point 10 m ahead.
class CarMovementModuleTest : public test::EngineTest {
 protected:
  CarMovementModuleTest() : module(body, engine::Bounds({0, 0.6f, 0}, {1.0f, 0.6f, 2.2f}), &tuning, wheels.Set()) {
    module.SetRoadSurfaceData(Vector3::zero, Vector3::forward, Vector3::up);
    module.SetTargetPosition({0.0f, 0.0f, 10.0f});
    module.Reset();
  }

  // Makes one Update call without running a frame. A test that needs time to pass, such as the
  // push-back one, calls Frames as well.
  void Step(float currentLateral = 0.0f, float targetLateral = 0.0f, bool aboveRoad = true) {
    module.Update(0.0f, currentLateral, targetLateral, aboveRoad);
  }

  // The tuning, body and wheels must stay declared before the module: members are built in this
  // order, and the module's constructor takes all three. They are also destroyed after it.
  game::CarMovementParameters tuning = test::RoundTuning();
  test::FakeBody body;
  test::FakeWheels wheels;
  CarMovementModule module;
};

TEST_F(CarMovementModuleTest, ClampsToTheMaximumAndKeepsTheVerticalPart) {
  body.bodyVelocity = {0.0f, 2.0f, 80.0f};  // 288 km/h
  Step();
  // Only the part along the road is clamped, to 55.56 m/s here. With y left at 2 the total speed
  // stays a little above the maximum.
  EXPECT_NEAR(Kmh(body.bodyVelocity.z), 200.0f, 1e-3f);
  EXPECT_NEAR(body.bodyVelocity.y, 2.0f, 1e-5f);
  EXPECT_NEAR(module.SpeedKmPerHour(), 288.0f, 1e-3f);  // measured before the clamp
}

TEST_F(CarMovementModuleTest, SpeedOverrideOfZeroOrMinusOneMeansNone) {
  struct Case {
    float override_, expectedKmh;
  };
  // 250 is above the tuned 200, so an override can raise the maximum as well as lower it.
  for (const Case c : {Case{-1.0f, 200.0f}, Case{0.0f, 200.0f}, Case{100.0f, 100.0f}, Case{250.0f, 250.0f}}) {
    module.SetMaxSpeedKMPerHour(c.override_);
    EXPECT_EQ(module.MaxSpeed(), c.expectedKmh);
    // 300 km/h is above the maximum of all four cases, so the speed after the step shows which
    // maximum was in force.
    body.bodyVelocity = {0.0f, 0.0f, 300.0f / 3.6f};
    Step();
    EXPECT_NEAR(Kmh(body.bodyVelocity.z), c.expectedKmh, 1e-3f) << c.override_;
  }
}

TEST_F(CarMovementModuleTest, MinimumSpeedPushesOnlyWhenAboveZero) {
  for (const float minimum : {0.0f, -1.0f}) {
    module.minSpeedKmPerHour = minimum;
    body.bodyVelocity = {0.0f, 0.0f, 10.0f / 3.6f};
    Step();
    EXPECT_NEAR(Kmh(body.bodyVelocity.z), 10.0f, 1e-3f) << minimum;
  }
  module.minSpeedKmPerHour = 50.0f;
  // The velocity is not set again: the car still runs at 10 km/h from the loop and is lifted to 50
  // in a single step.
  Step();
  EXPECT_NEAR(Kmh(body.bodyVelocity.z), 50.0f, 1e-3f);

  // A maximum not above the minimum never clamps downward.
  module.minSpeedKmPerHour = 120.0f;
  // With the maximum at 100 and the minimum at 120, a speed of 110 is both too fast and too slow.
  // The minimum wins, and the car ends at 120 rather than 100.
  module.maxSpeedKmPerHourOverride = 100.0f;
  body.bodyVelocity = {0.0f, 0.0f, 110.0f / 3.6f};
  Step();
  EXPECT_NEAR(Kmh(body.bodyVelocity.z), 120.0f, 1e-3f);
}

TEST_F(CarMovementModuleTest, DrivesTheDrivenWheelsByTheTorqueCurve) {
  module.StartAccelerating();
  body.bodyVelocity = {0.0f, 0.0f, 50.0f / 3.6f};
  Step();
  // t = 50 / 200 = 0.25; curve 0.75; torque 100 + 400 × 0.75 = 400; × 4 gearing / 2 driven wheels.
  EXPECT_NEAR(wheels.rearLeft.motorTorque, 800.0f, 1e-2f);
  EXPECT_NEAR(wheels.rearRight.motorTorque, 800.0f, 1e-2f);
  EXPECT_EQ(wheels.frontLeft.motorTorque, CarMovementModule::IdleMotorTorque);
  for (const test::FakeWheel* w : {&wheels.frontLeft, &wheels.frontRight, &wheels.rearLeft, &wheels.rearRight})
    EXPECT_EQ(w->brakeTorque, 0.0f);

  body.bodyVelocity = {0.0f, 0.0f, 250.0f / 3.6f};  // past the speed range: curve at 1
  Step();
  // At the end of the curve its value is 0, which leaves the low end of the torque range: 100 × 4
  // / 2 = 200 for each driven wheel.
  EXPECT_NEAR(wheels.rearLeft.motorTorque, 200.0f, 1e-2f);
}

TEST_F(CarMovementModuleTest, NotAcceleratingBrakesEveryWheelWithATinyMotorTorque) {
  module.StartAccelerating();
  Step();
  module.StopAcceleration();
  Step();
  for (const test::FakeWheel* w : {&wheels.frontLeft, &wheels.frontRight, &wheels.rearLeft, &wheels.rearRight}) {
    EXPECT_EQ(w->motorTorque, 0.0001f);
    EXPECT_EQ(w->brakeTorque, 300.0f);
  }
  // No Step follows, so Reset itself has to release the brakes on the wheels. Until then they hold
  // the 300 from the last step.
  module.Reset();
  EXPECT_FALSE(module.IsAccelerating());
  EXPECT_EQ(wheels.rearLeft.motorTorque, 0.0001f);
  EXPECT_EQ(wheels.rearLeft.brakeTorque, 0.0f);
}

TEST_F(CarMovementModuleTest, SteersSmoothlyTowardTheTargetAndBackOutOfTheDeadZone) {
  module.SetTargetPosition({10.0f, 0.0f, 10.0f});  // 45 degrees right, clamped to 30
  Step();
  EXPECT_GT(wheels.frontLeft.steerAngle, 0.0f);
  EXPECT_LT(wheels.frontLeft.steerAngle, 30.0f);
  // A single step covers part of the way, so the final angle is checked after enough steps for the
  // smoothing to settle.
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_NEAR(wheels.frontLeft.steerAngle, 30.0f, 1e-3f);
  EXPECT_EQ(wheels.frontRight.steerAngle, wheels.frontLeft.steerAngle);
  EXPECT_EQ(wheels.rearLeft.steerAngle, 0.0f);

  // Inside the dead zone the wanted angle is 0, and the wheels ease back to it from 30. They
  // neither jump straight nor keep their last angle.
  module.SetTargetPosition({0.1f, 0.0f, 10.0f});  // 0.57 degrees: inside the dead zone
  Step();
  EXPECT_GT(wheels.frontLeft.steerAngle, 0.0f);
  EXPECT_LT(wheels.frontLeft.steerAngle, 30.0f);
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_NEAR(wheels.frontLeft.steerAngle, 0.0f, 1e-3f);

  module.SetTargetPosition({-10.0f, 0.0f, 10.0f});
  for (int i = 0; i < 100; ++i) Step();
  EXPECT_NEAR(wheels.frontLeft.steerAngle, -30.0f, 1e-3f);
}

TEST_F(CarMovementModuleTest, VelocityIsTurnedToWithinTheAllowedAngleOfTheTarget) {
  // Lateral error 0: allowed 5 degrees; lateral error 2 m: 5 + 20 × 0.5 = 15 degrees.
  struct Case {
    float lateralError, allowed;
  };
  // The allowance grows with the lateral error up to a limit: at 8 m it is 5 + 20 × 1 = 25
  // degrees. The velocity starts 40 degrees off, outside all three allowances, so each case ends
  // exactly on its edge.
  for (const Case c : {Case{0.0f, 5.0f}, Case{2.0f, 15.0f}, Case{8.0f, 25.0f}}) {
    body.bodyVelocity = Quaternion::Euler(0.0f, 40.0f, 0.0f) * Vector3{0.0f, 1.0f, 20.0f};
    Step(0.0f, c.lateralError);
    const Vector3 flat{body.bodyVelocity.x, 0.0f, body.bodyVelocity.z};
    EXPECT_NEAR(Vector3::Angle(flat, Vector3::forward), c.allowed, 1e-2f) << c.lateralError;
    // The velocity is turned, not cut: its length on the road plane stays 20 and its vertical part
    // stays 1.
    EXPECT_NEAR(flat.Magnitude(), 20.0f, 1e-3f);
    EXPECT_NEAR(body.bodyVelocity.y, 1.0f, 1e-4f);
  }
}

TEST_F(CarMovementModuleTest, AlmostStillOrTiltedCarsAreNotDirectionClamped) {
  // This points 90 degrees away from the target, so the clamp would change it if the speed were
  // not so low.
  body.bodyVelocity = {0.07f, 0.0f, 0.0f};  // |v|² = 0.0049
  Step();
  EXPECT_EQ(body.bodyVelocity, (Vector3{0.07f, 0.0f, 0.0f}));

  body.bodyRotation = Quaternion::Euler(0.0f, 0.0f, 35.0f);  // tilted past 30 degrees
  // 45 degrees off the target. Turned to within 5 degrees, x would drop to about 14.14 × sin 5° =
  // 1.23, so an x of 10 shows that the tilt switched the clamp off.
  body.bodyVelocity = {10.0f, 0.0f, 10.0f};
  Step();
  EXPECT_NEAR(body.bodyVelocity.x, 10.0f, 1e-4f);
}

TEST_F(CarMovementModuleTest, VelocityAwayFromTheRoadIsLimitedOnlyAboveTheRoad) {
  body.bodyVelocity = {0.0f, 10.0f, 20.0f};
  Step(0.0f, 0.0f, /*aboveRoad=*/false);
  EXPECT_NEAR(body.bodyVelocity.y, 10.0f, 1e-4f);
  // The step before left the upward 10 m/s alone, so the same velocity is now cut to 4 just
  // because the car counts as above the road.
  Step();
  EXPECT_NEAR(body.bodyVelocity.y, 4.0f, 1e-4f);
  EXPECT_NEAR(body.bodyVelocity.z, 20.0f, 1e-4f);
  // Falling toward the road is not limited, however fast.
  body.bodyVelocity = {0.0f, -10.0f, 20.0f};
  Step();
  EXPECT_NEAR(body.bodyVelocity.y, -10.0f, 1e-4f);
}

TEST_F(CarMovementModuleTest, HeadingOutsideTheAllowanceTurnsBackByTheSlerpRate) {
  body.bodyRotation = Quaternion::Euler(0.0f, 40.0f, 0.0f);
  Step();
  // Allowed 6 degrees; k = 1, s = 2 at the road centre; factor 2 × 0.02: 40 - 34 × 0.04.
  ASSERT_EQ(body.rotationMoves, 1);
  EXPECT_NEAR(Yaw(body.movedRotation), 38.64f, 1e-2f);

  body.bodyRotation = Quaternion::Euler(0.0f, 5.0f, 0.0f);  // inside the allowance
  Step();
  // The last move asked for a yaw of 38.64, so this holds only if the second step also asked for a
  // rotation, equal to the one the body has.
  EXPECT_TRUE(engine::ApproximatelyEqual(body.movedRotation, body.bodyRotation));
}

TEST_F(CarMovementModuleTest, TiltIsEasedTowardTheRoadOnlyCloseAboveIt) {
  // At 0.3 m: allowed 4 degrees, rate 8 × 0.02: a roll of 20 becomes 20 - 16 × 0.16.
  body.bodyPosition = {0.0f, 0.3f, 0.0f};
  body.bodyRotation = Quaternion::Euler(0.0f, 0.0f, 20.0f);
  // The height is not an argument: it comes from the body's position, which is why the test sets
  // that first. The identity matrices put the road at the origin with its normal straight up.
  const Quaternion eased = module.CalculateRotationClampedToRoadNormal(engine::Matrix4x4::identity,
                                                                       engine::Matrix4x4::identity, body.bodyRotation);
  const float tilt = Vector3::Angle(Vector3::up, eased * Vector3::up);
  EXPECT_NEAR(tilt, 17.44f, 1e-2f);

  struct Unchanged {
    float height, roll;
  };
  // Below the road; on its side past the clamping limit; inside the allowance.
  for (const Unchanged c : {Unchanged{-0.1f, 20.0f}, Unchanged{0.3f, 70.0f}, Unchanged{0.3f, 3.0f}}) {
    body.bodyPosition = {0.0f, c.height, 0.0f};
    const Quaternion rotation = Quaternion::Euler(0.0f, 0.0f, c.roll);
    // Compared exactly, because in these cases the rotation has to come back as it went in.
    EXPECT_EQ(module.CalculateRotationClampedToRoadNormal(engine::Matrix4x4::identity, engine::Matrix4x4::identity,
                                                          rotation),
              rotation)
        << c.height << " " << c.roll;
  }
}

TEST_F(CarMovementModuleTest, RecordFormsGiveTheDirectFormsRotation) {
  // A road that is moved, turned and tilted on all axes, so that mixing up the matrix and its
  // inverse would show. On an identity road both would give the same result.
  const engine::Matrix4x4 road =
      engine::Matrix4x4::TRS({1.0f, 0.5f, 2.0f}, Quaternion::Euler(5.0f, 20.0f, 10.0f), Vector3::one);
  module.SetRoadSurfaceData(road.GetPosition(), Quaternion::Euler(5.0f, 20.0f, 10.0f) * Vector3::forward,
                            Quaternion::Euler(5.0f, 20.0f, 10.0f) * Vector3::up);
  // Half a metre to the side and 0.8 m above the surface, measured in the road's own frame.
  body.bodyPosition = road.MultiplyPoint3x4({0.5f, 0.8f, 0.0f});
  // The first is far off the road's heading, the second within a few degrees of the road's own
  // rotation, and the third turned to the other side.
  for (const Quaternion rotation : {Quaternion::Euler(0.0f, 70.0f, 25.0f), Quaternion::Euler(3.0f, 22.0f, 8.0f),
                                    Quaternion::Euler(0.0f, -30.0f, 0.0f)}) {
    body.bodyRotation = rotation;
    const float tilt = Vector3::Angle(rotation * Vector3::up, Quaternion::Euler(5.0f, 20.0f, 10.0f) * Vector3::up);
    const Quaternion direct = module.ClampRotation(road, road.Inverse(), 0.5f, 2.0f, 0.3f, tilt);
    const Quaternion job = module.ClampRotationUsingJob(road, road.Inverse(), 0.5f, 2.0f, 0.3f, tilt);
    EXPECT_TRUE(engine::ApproximatelyEqual(direct, job, 1e-6f));
    EXPECT_TRUE(engine::ApproximatelyEqual(
        module.CalculateRotationClampedToRoadNormal(road, road.Inverse(), rotation),
        module.ClampRotationToRoadNormalUsingJob(road, road.Inverse(), rotation), 1e-6f));
  }
}

TEST_F(CarMovementModuleTest, PushBackSuspendsTheDirectionClampForItsTime) {
  module.StartAccelerating();
  body.bodyVelocity = {3.0f, 1.0f, 20.0f};
  module.StopAndPushBack(14.0f, engine::ForceMode::VelocityChange, 0.5f);
  // The motion along the ground is stopped but the vertical part is kept. The fake body records
  // the push without applying it, so the -14 shows up in the force and not in the velocity.
  EXPECT_EQ(body.bodyVelocity, (Vector3{0.0f, 1.0f, 0.0f}));
  EXPECT_NEAR(body.force.z, -14.0f, 1e-5f);
  EXPECT_EQ(body.forceMode, engine::ForceMode::VelocityChange);
  EXPECT_TRUE(module.IsAccelerating());

  // Sets the velocity 40 degrees off the target each time, since a step with the clamp active
  // turns it. The result is 40 while the clamp is suspended and 5 once it works again.
  const auto offTarget = [&] {
    body.bodyVelocity = Quaternion::Euler(0.0f, 40.0f, 0.0f) * Vector3{0.0f, 0.0f, 20.0f};
    Step();
    return Vector3::Angle(body.bodyVelocity, Vector3::forward);
  };
  Frames(20, 0.02f);  // 0.4 s
  EXPECT_NEAR(offTarget(), 40.0f, 1e-3f);
  Frames(6, 0.02f);  // 0.52 s
  EXPECT_NEAR(offTarget(), 5.0f, 1e-2f);
  EXPECT_TRUE(module.IsAccelerating());
}

// Halves the maximum speed, so the tuned 200 km/h becomes 100. The value is changed in place
// through the reference.
class HalvingMaxSpeed final : public game::CarMovementParameterModifierBase {
 public:
  game::EModifiableCarMovementParameterType ModifiedParameterType() const override {
    return game::EModifiableCarMovementParameterType::MaxSpeed;
  }
  void ModifyParameter(float& value, float) override { value *= 0.5f; }
};

TEST_F(CarMovementModuleTest, MaxSpeedModifierAppliesUnlessAnOverrideIsSet) {
  module.SetCarMovementParameterModifier(std::make_shared<HalvingMaxSpeed>());
  body.bodyVelocity = {0.0f, 0.0f, 150.0f / 3.6f};
  Step();
  EXPECT_NEAR(Kmh(body.bodyVelocity.z), 100.0f, 1e-3f);

  module.SetMaxSpeedKMPerHour(120.0f);
  Step();
  EXPECT_NEAR(Kmh(body.bodyVelocity.z), 100.0f, 1e-3f);  // 100 is under the override
  // With the override set the modifier is left out: 150 is cut to 120, not to half of it, 60.
  body.bodyVelocity = {0.0f, 0.0f, 150.0f / 3.6f};
  Step();
  EXPECT_NEAR(Kmh(body.bodyVelocity.z), 120.0f, 1e-3f);

  // Both have to go before the tuned 200 applies again, as an override left in place would still
  // hold the car at 120.
  module.SetMaxSpeedKMPerHour(-1.0f);
  module.RemoveCarMovementParameterModifier(game::EModifiableCarMovementParameterType::MaxSpeed);
  body.bodyVelocity = {0.0f, 0.0f, 250.0f / 3.6f};
  Step();
  EXPECT_NEAR(Kmh(body.bodyVelocity.z), 200.0f, 1e-3f);
}

TEST_F(CarMovementModuleTest, LoseSpeedPercentAndTheSpeedRangeMultiplier) {
  body.bodyVelocity = {2.0f, 4.0f, 10.0f};
  // The argument is a fraction, not a percentage: 0.25 keeps three quarters of the velocity on all
  // axes, the vertical one included.
  module.LoseSpeedPercent(0.25f);
  EXPECT_EQ(body.bodyVelocity, (Vector3{1.5f, 3.0f, 7.5f}));

  // The multiplier is worked into the ranges and then reads as 1, so calls add up: the torque
  // range 100 to 500 becomes 400 to 2000 after 2 × 2.
  tuning.SetSpeedRangeMultiplier(2.0f);
  tuning.SetSpeedRangeMultiplier(2.0f);
  EXPECT_EQ(tuning.SpeedRangeMultiplier(), 1.0f);
  EXPECT_EQ(tuning.MotorTorqueRange.min, 400.0f);
  EXPECT_EQ(tuning.MotorTorqueRange.max, 2000.0f);
}

TEST_F(CarMovementModuleTest, DegenerateInputsNeverGiveNaN) {
  struct Case {
    Vector3 roadForward, roadNormal, lookAt, velocity;
    Quaternion rotation;
  };
  // Each row takes away a direction that would normally be normalized or projected: zero vectors,
  // a target on the car or straight above it, and a road whose forward runs along its normal.
  const Case cases[] = {
      {Vector3::zero, Vector3::zero, Vector3::zero, Vector3::zero, Quaternion::identity},
      {Vector3::forward, Vector3::up, Vector3::zero, {0.0f, 5.0f, 0.0f}, Quaternion::identity},  // look-at on the car
      {Vector3::up, Vector3::up, {0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 30.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f)},
      {Vector3::forward, Vector3::zero, {0.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 60.0f}, Quaternion::Euler(0.0f, 0.0f, 180.0f)},
  };
  for (const Case& c : cases) {
    // Each row also runs with no tuning at all. The cast is needed because a braced list in a
    // range-for must hold a single type, and a bare nullptr has its own.
    for (game::CarMovementParameters* parameters : {&tuning, static_cast<game::CarMovementParameters*>(nullptr)}) {
      module.SetMovementParameters(parameters);
      // A minimum above zero makes the module push even a car that stands still, so it needs a
      // direction where the velocity offers none.
      module.minSpeedKmPerHour = 50.0f;
      module.StartAccelerating();
      module.SetRoadSurfaceData(Vector3::zero, c.roadForward, c.roadNormal);
      module.SetTargetPosition(c.lookAt);
      body.bodyRotation = c.rotation;
      body.bodyVelocity = c.velocity;
      module.Update(0.0f, 0.0f, 3.0f, true);
      EXPECT_TRUE(Finite(body.bodyVelocity));
      EXPECT_TRUE(Finite(body.movedRotation));
      EXPECT_TRUE(std::isfinite(module.SpeedKmPerHour()));
      EXPECT_TRUE(std::isfinite(wheels.frontLeft.steerAngle));
      EXPECT_TRUE(std::isfinite(wheels.rearLeft.motorTorque));
    }
  }
}

TEST_F(CarMovementModuleTest, ACarWithNoDrivenWheelsStillSteps) {
  test::FakeWheel only;
  // With no driven wheels there is nothing to share the motor torque among, and the step must not
  // depend on dividing by their number.
  module.SetWheelsData({{&only}, {}, {}});
  module.StartAccelerating();
  Step();
  EXPECT_EQ(only.brakeTorque, 0.0f);
  module.Dispose();
  // Disposing a second time has to be accepted and leave the module disposed.
  module.Dispose();
  EXPECT_TRUE(module.IsDisposed());
}

}  // namespace
