/*
 * Checks the camera's arithmetic and lookups directly, without drawing anything: conversions
 * between world, viewport and screen, the pixel size and aspect behind them, the cull distance of
 * each layer, and which camera counts as the main one. Each test builds its cameras on fresh game
 * objects through the fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vector3;

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class CameraTest : public test::EngineTest {
 protected:
  engine::Camera& MakeCamera(const char* name = "Camera") {
    auto* object = engine::GameObject::Create(name);
    return *object->AddComponent<engine::Camera>();
  }
};

TEST_F(CameraTest, ViewportPointsMapToTheFrustumAndBack) {
  engine::Camera& camera = MakeCamera();
  // Moved and turned off the axes, so that a conversion ignoring position or rotation fails. Test
  // points are given in camera space and taken to the world through the transform.
  camera.transform().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, engine::Quaternion::Euler({10.0f, 30.0f, 0.0f}));
  camera.SetFieldOfView(60.0f);
  const engine::Transform& t = camera.transform();

  // Straight ahead is the viewport centre at its distance; the top edge of the view is y = 1.
  ExpectNear({0.5f, 0.5f, 5.0f}, camera.WorldToViewportPoint(t.TransformPoint({0.0f, 0.0f, 5.0f})));
  // The 60 degree field of view is vertical, so half of it gives tan(30°) * 8, about 4.62 m from
  // the centre to the top edge at 8 m.
  const float halfHeight = engine::Mathf::Tan(30.0f * engine::Mathf::Deg2Rad) * 8.0f;
  ExpectNear({0.5f, 1.0f, 8.0f}, camera.WorldToViewportPoint(t.TransformPoint({0.0f, halfHeight, 8.0f})));
  const float halfWidth = halfHeight * camera.aspect();
  ExpectNear({0.0f, 0.5f, 8.0f}, camera.WorldToViewportPoint(t.TransformPoint({-halfWidth, 0.0f, 8.0f})));

  // The last point lies 45 degrees up, outside the 30 degree half view, so its viewport y is about
  // 1.37. The round trip only works if such values are not clamped to 0..1.
  const Vector3 points[] = {{0.5f, -1.0f, 10.0f}, {-3.0f, 2.0f, 40.0f}, {0.0f, 0.0f, 0.31f}, {7.0f, 7.0f, 7.0f}};
  for (const Vector3& local : points) {
    const Vector3 world = t.TransformPoint(local);
    ExpectNear(world, camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)));
    ExpectNear(world, camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)));
  }
}

TEST_F(CameraTest, PixelSizeComesFromTheTargetTextureOrTheScreen) {
  engine::Camera& camera = MakeCamera();
  EXPECT_EQ(engine::Screen::width(), camera.pixelWidth());
  EXPECT_EQ(engine::Screen::height(), camera.pixelHeight());

  auto target = std::make_shared<engine::RenderTexture>();
  target->width = 200;
  target->height = 100;
  camera.SetTargetTexture(target);
  EXPECT_FLOAT_EQ(2.0f, camera.aspect());
  // Half of 200 by 100 pixels; z stays the distance in metres.
  ExpectNear({100.0f, 50.0f, 4.0f}, camera.WorldToScreenPoint(camera.transform().TransformPoint({0.0f, 0.0f, 4.0f})));
  camera.SetAspect(0.5f);
  EXPECT_FLOAT_EQ(0.5f, camera.aspect());
  // A set aspect overrides the target's until it is reset, then 200 / 100 applies again.
  camera.ResetAspect();
  EXPECT_FLOAT_EQ(2.0f, camera.aspect());
}

TEST_F(CameraTest, LayerCullDistanceFallsBackToTheFarPlane) {
  engine::Camera& camera = MakeCamera();
  camera.SetFarClipPlane(800.0f);
  std::array<float, 32> distances{};
  distances[3] = 50.0f;
  distances[31] = 1200.0f;
  camera.SetLayerCullDistances(distances);
  camera.SetLayerCullSpherical(true);

  EXPECT_FLOAT_EQ(50.0f, camera.CullDistanceForLayer(3));
  // A distance beyond the far plane is returned as set, not cut to 800. Layers left at zero and
  // layer numbers outside 0..31 give the far plane.
  EXPECT_FLOAT_EQ(1200.0f, camera.CullDistanceForLayer(31));
  EXPECT_FLOAT_EQ(800.0f, camera.CullDistanceForLayer(4));
  EXPECT_FLOAT_EQ(800.0f, camera.CullDistanceForLayer(32));
  EXPECT_FLOAT_EQ(800.0f, camera.CullDistanceForLayer(-1));
  EXPECT_TRUE(camera.layerCullSpherical());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  MakeCamera("Untagged");
  engine::Camera& disabled = MakeCamera("Disabled");
  disabled.gameObject().SetTag("MainCamera");
  disabled.SetEnabled(false);
  engine::Camera& inactive = MakeCamera("Inactive");
  inactive.gameObject().SetTag("MainCamera");
  inactive.gameObject().SetActive(false);
  EXPECT_EQ(nullptr, engine::Camera::main());

  engine::Camera& main = MakeCamera("Main");
  main.gameObject().SetTag("MainCamera");
  EXPECT_EQ(&main, engine::Camera::main());
  disabled.SetEnabled(true);
  // The camera made earlier wins although it was enabled later.
  EXPECT_EQ(&disabled, engine::Camera::main());

  engine::Destroy(&disabled.gameObject());
  // No frame runs after Destroy, so the lookup must pass over the destroyed camera at once.
  EXPECT_EQ(&main, engine::Camera::main());
}

}  // namespace
