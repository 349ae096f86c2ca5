/*
 * Checks the interpolation helpers and camera parameters as plain values, with no engine or
 * frames: rounding, clamping of progress, the way round for rotations, and how close two cameras
 * must be to compare equal.
 */
#include <gtest/gtest.h>

#include "framework/animations/camera_parameters.h"
#include "framework/animations/lerp_data.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using framework::CameraParameters;
namespace lerp = framework::LerpDataExtensions;

TEST(LerpData, IntRoundsHalvesToEven) {
  const auto data = lerp::GetLerpToData(0, 5);
  // Rounding halves upwards would give 1 here and 3 for 2.5, so these two inputs tell the rules
  // apart.
  EXPECT_EQ(data->Lerp(0.1f), 0);   // 0.5 -> 0
  EXPECT_EQ(data->Lerp(0.3f), 2);   // 1.5 -> 2
  EXPECT_EQ(data->Lerp(0.5f), 2);   // 2.5 -> 2
  EXPECT_EQ(data->Lerp(0.7f), 4);   // 3.5 -> 4
  EXPECT_EQ(data->Lerp(0.62f), 3);  // 3.1 -> 3
  // Progress outside 0 to 1 is clamped, so the result never leaves the two ends.
  EXPECT_EQ(data->Lerp(2.0f), 5);
  EXPECT_EQ(data->Lerp(-1.0f), 0);
}

TEST(LerpData, FloatAndVectorClampProgress) {
  EXPECT_FLOAT_EQ(lerp::GetLerpToData(2.0f, 4.0f)->Lerp(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(lerp::GetLerpToData(2.0f, 4.0f)->Lerp(3.0f), 4.0f);
  const Vector3 v = lerp::GetLerpToData(Vector3{0, 0, 0}, Vector3{2, 4, 6})->Lerp(1.5f);
  EXPECT_FLOAT_EQ(v.y, 4.0f);
}

TEST(LerpData, QuaternionBlendTakesTheShorterWayAndIsUnitLength) {
  const Quaternion start = Quaternion::Euler(0, 10, 0);
  const Quaternion end = Quaternion::Euler(0, 50, 0);
  // Its dot product with start is negative, so a plain blend would go the long way and end near
  // 210 degrees instead of 30. The blend has to flip one sign first.
  const Quaternion negatedEnd{-end.x, -end.y, -end.z, -end.w};  // the same rotation
  const Quaternion half = lerp::GetLerpToData(start, negatedEnd)->Lerp(0.5f);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::Euler(0, 30, 0)), 0.0f, 0.1f);
  // The dot product with itself is the squared length, so this checks that the blend was
  // normalised.
  EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-5f);
}

TEST(CameraParameters, EqualityThresholds) {
  const CameraParameters a({1, 2, 3}, Quaternion::Euler(10, 20, 0), 60);
  CameraParameters nearPosition = a;
  // A tiny position difference is tolerated, while 0.001 below is not.
  nearPosition.position.x += 0.000001f;
  EXPECT_TRUE(a == nearPosition);
  EXPECT_FALSE(a != nearPosition);
  CameraParameters otherFov = a;
  // The field of view is held to a tighter limit: even 0.0001 makes the cameras differ.
  otherFov.fieldOfView = 60.0001f;
  EXPECT_FALSE(a == otherFov);
  EXPECT_TRUE(a != otherFov);
  CameraParameters farPosition = a;
  farPosition.position.z += 0.001f;
  EXPECT_TRUE(a != farPosition);
  CameraParameters turned = a;
  turned.rotation = Quaternion::Euler(10, 21, 0);
  EXPECT_TRUE(a != turned);
}

TEST(CameraParameters, LerpClampsAndLerpUnclampedDoesNot) {
  const CameraParameters a({0, 0, 0}, Quaternion::identity, 40);
  const CameraParameters b({10, 0, 0}, Quaternion::Euler(0, 90, 0), 60);
  const CameraParameters clamped = CameraParameters::Lerp(a, b, 2);
  EXPECT_FLOAT_EQ(clamped.position.x, 10);
  EXPECT_FLOAT_EQ(clamped.fieldOfView, 60);
  // At progress 2 the values run on past b: 0 + 2 * 10 = 20 and 40 + 2 * 20 = 80. The rotation
  // must still come out at unit length.
  const CameraParameters beyond = CameraParameters::LerpUnclamped(a, b, 2);
  EXPECT_FLOAT_EQ(beyond.position.x, 20);
  EXPECT_FLOAT_EQ(beyond.fieldOfView, 80);
  EXPECT_NEAR(Quaternion::Dot(beyond.rotation, beyond.rotation), 1.0f, 1e-5f);
}

}  // namespace
