// The wheel's frame without its roll against Bullet's own, rolled one: the same axle (all the
// friction reads) and the same world axes.
#include "engine/physics/wheel_frame.h"

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

namespace {

// A vehicle needs a raycaster to be constructed, but this test places the wheel without ground. A
// null result means that the ray hit nothing.
class NoRays final : public btVehicleRaycaster {
 public:
  void* castRay(const btVector3&, const btVector3&, btVehicleRaycasterResult&) override { return nullptr; }
};

// Column i of a basis is the frame's own axis i in world coordinates; column 0 is the axle here.
btVector3 Column(const btMatrix3x3& m, int i) { return m.getColumn(i); }

TEST(WheelFrameTest, AxleAndAxesMatchBulletsRolledFrame) {
  btBoxShape shape(btVector3(1.0f, 0.25f, 2.0f));
  btRigidBody chassis(btRigidBody::btRigidBodyConstructionInfo(1000.0f, nullptr, &shape, btVector3(1, 1, 1)));
  NoRays rays;
  btRaycastVehicle::btVehicleTuning tuning;
  btRaycastVehicle vehicle(tuning, &chassis, &rays);
  // The indices name the right, up and forward axes: x, y and z.
  vehicle.setCoordinateSystem(0, 1, 2);  // as the world lays its vehicles
  vehicle.addWheel(btVector3(-0.8f, 0.0f, 1.3f), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.15f, 0.35f, tuning, true);

  struct Pose {
    btVector3 origin;
    btQuaternion rotation;
  };
  const Pose poses[] = {{{0, 0, 0}, btQuaternion::getIdentity()},
                        {{12.0f, -3.0f, 250.0f}, btQuaternion(btVector3(0, 1, 0), 2.3f)},
                        {{-40.0f, 8.0f, 5.0f}, btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), -0.9f)}};
  for (const Pose& pose : poses)
    for (float steering : {0.0f, 0.21f, -0.52f})
      for (float roll : {0.0f, 1.7f, -250.0f}) {
        SCOPED_TRACE(testing::Message() << "steering " << steering << " roll " << roll);
        chassis.setCenterOfMassTransform(btTransform(pose.rotation, pose.origin));
        btWheelInfo& wheel = vehicle.getWheelInfo(0);
        wheel.m_steering = steering;
        wheel.m_rotation = roll;
        // No ray sets the suspension length, so it is given by hand. The wheel's centre then lies
        // 0.12 from the hard point along the wheel's direction.
        wheel.m_raycastInfo.m_suspensionLength = 0.12f;
        // False takes the chassis transform set above rather than an interpolated one.
        vehicle.updateWheelTransform(0, false);
        // This has to be a copy, since PlaceSteeredWheel writes its frame into the same wheel.
        const btWheelInfo bullet = wheel;
        engine::PlaceSteeredWheel(vehicle, wheel);

        const btMatrix3x3& ours = wheel.m_worldTransform.getBasis();
        const btMatrix3x3& theirs = bullet.m_worldTransform.getBasis();
        EXPECT_LT((Column(ours, 0) - Column(theirs, 0)).length(), 1e-5f);  // the axle
        // The tolerance is wider than for the axes because one pose is 250 m out, where
        // neighbouring floats are already about 1.5e-5 apart.
        EXPECT_LT((wheel.m_worldTransform.getOrigin() - bullet.m_worldTransform.getOrigin()).length(), 1e-4f);
        EXPECT_EQ(wheel.m_raycastInfo.m_hardPointWS, bullet.m_raycastInfo.m_hardPointWS);
        EXPECT_EQ(wheel.m_raycastInfo.m_wheelDirectionWS, bullet.m_raycastInfo.m_wheelDirectionWS);
        EXPECT_EQ(wheel.m_raycastInfo.m_wheelAxleWS, bullet.m_raycastInfo.m_wheelAxleWS);
        EXPECT_FALSE(wheel.m_raycastInfo.m_isInContact);
        // Roll turns the wheel about its axle, so columns 1 and 2 can be compared only at zero
        // roll, while column 0 must agree at every roll.
        if (roll == 0.0f) {  // unrolled, the whole frame is Bullet's
          EXPECT_LT((Column(ours, 1) - Column(theirs, 1)).length(), 1e-5f);
          EXPECT_LT((Column(ours, 2) - Column(theirs, 2)).length(), 1e-5f);
        }
        EXPECT_NEAR(ours.determinant(), 1.0f, 1e-5f);  // a rotation
      }
}

}  // namespace
