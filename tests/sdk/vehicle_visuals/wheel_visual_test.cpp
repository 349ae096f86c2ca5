/*
 * Places a wheel at a fixed pose, hangs a tire under a turned and moved parent chain, lets one
 * engine frame run and then compares the tire's world pose with the one the collider reports. The
 * same steps repeat for four chains that differ in scale or in having a parent. The expected pose
 * is read from the collider after the frame, so the test doesn't depend on how the wheel settles.
 */
#include "sdk/vehicle_visuals/wheel_visual.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class WheelVisualTest : public test::EngineTest {};

// The model lands on the wheel's world pose under any parent chain: moved and turned (the car's
// case), scaled (the general path) and with no parent at all.
TEST_F(WheelVisualTest, ModelTakesTheWheelsWorldPoseUnderAnyParent) {
  struct Case {
    const char* name;
    Vector3 rootScale;
    Vector3 mountScale;
    bool parented;
  } cases[] = {{"car", Vector3::one, Vector3::one, true},
               {"scaled mount", Vector3::one, {1.0f, 2.0f, 0.5f}, true},
               {"scaled root", {2.0f, 2.0f, 2.0f}, Vector3::one, true},
               {"no parent", Vector3::one, Vector3::one, false}};
  for (const Case& c : cases) {
    // Objects from earlier rounds stay in the engine until the fixture's TearDown, so each round
    // builds its own wheel, chain and visual.
    engine::GameObject* wheelObject = engine::GameObject::Create("Wheel");
    wheelObject->transform().SetPositionAndRotation({4.0f, 1.5f, -7.0f}, Quaternion::Euler(10.0f, 35.0f, -5.0f));
    auto* wheel = wheelObject->AddComponent<engine::WheelCollider>();

    engine::GameObject* root = engine::GameObject::Create("Car");
    root->transform().SetPositionAndRotation({100.0f, 3.0f, 50.0f}, Quaternion::Euler(2.0f, -120.0f, 4.0f));
    root->transform().SetLocalScale(c.rootScale);
    engine::GameObject* mount = engine::GameObject::Create("Mount", &root->transform());
    mount->transform().SetLocalPosition({0.8f, 0.3f, 1.3f});
    mount->transform().SetLocalRotation(Quaternion::Euler(0.0f, 15.0f, 0.0f));
    mount->transform().SetLocalScale(c.mountScale);
    // Without a parent the root and mount still exist, but the tire's local pose is then its world
    // pose.
    engine::GameObject* tire = engine::GameObject::Create("Tire", c.parented ? &mount->transform() : nullptr);

    engine::GameObject* visualObject = engine::GameObject::Create("Visual");
    auto* visual = visualObject->AddComponent<sdk::WheelVisual>();
    visual->wheelCollider = wheel;
    visual->wheelModel = &tire->transform();
    // The visual's pointers must be set before this frame, since nothing else here moves the tire.
    Frame();

    engine::Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    EXPECT_TRUE(engine::ApproximatelyEqual(tire->transform().position(), position, 1e-4f)) << c.name;
    EXPECT_TRUE(engine::ApproximatelyEqual(tire->transform().rotation(), rotation, 1e-5f)) << c.name;
  }
}

}  // namespace
