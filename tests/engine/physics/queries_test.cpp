/*
 * Casts rays and lines against small scenes of boxes, a sphere and a flat mesh, and checks which
 * collider is reported first, how far away it is and which body it belongs to. The tests build
 * their scene, query Physics, and compare the RaycastHit that a successful query fills in. Only
 * the test of moving bodies advances frames. The others query straight after building or changing
 * the scene, so they also need those changes to reach the queries without a step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LayerMask;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

using QueriesTest = test::EngineTest;

TEST_F(QueriesTest, RayHitsClosestFrontFace) {
  test::Box("Near", {0, 0, 0}, {2, 2, 2}, false);
  test::Box("Far", {10, 0, 0}, {2, 2, 2}, false);
  RaycastHit hit;
  // Near is 2 wide about the origin, so its front face is at x = -1, which is 4 from the ray's
  // start at x = -5. A ray of length 3.9 therefore stops just short of it.
  ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.point.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 3.9f));  // too short
  EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {-1, 0, 0}));
}

TEST_F(QueriesTest, RayStartingInsideMissesThatCollider) {
  test::Box("Around", {0, 0, 0}, {2, 2, 2}, false);
  test::Box("Ahead", {5, 0, 0}, {2, 2, 2}, false);
  auto* sphere = engine::GameObject::Create("Ball");
  sphere->AddComponent<engine::SphereCollider>();
  sphere->transform().SetPosition({0, 10, 0});
  RaycastHit hit;
  // The ray starts at the centre of Around, which spans -1 to 1, and must pass out through its far
  // face unreported. The first hit is the near face of Ahead at x = 4.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ahead");
  // The same rule for a sphere: the ray starts at its centre and nothing else lies above.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}));
}

TEST_F(QueriesTest, BackFacesAndTriggersAreMissed) {
  test::FlatMesh("Road", 4, 5.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({1, -5, 1}, {0, 1, 0}));  // from below: the back face
  // The sensor fills y 1.5 to 2.5 around x = 1, z = 1, squarely in the ray's way. A solid box
  // there would be hit before the road.
  test::Box("Sensor", {1, 2, 1}, {2, 1, 2}, false)->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Road");
}

TEST_F(QueriesTest, MasksFilterByLayer) {
  const int road = LayerMask::NameToLayer("Road");
  test::Box("Prop", {0, 0, 2}, Vector3::one, false);  // Default
  test::Box("Road", {0, 0, 4}, Vector3::one, false)->SetLayer(road);
  RaycastHit hit;
  // Prop stands nearer, with its face at z = 1.5 against 3.5 for Road, so Road is reported only if
  // the mask drops Prop before the closest hit is chosen.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, LayerMask::GetMask({"Road"})));
  EXPECT_EQ(hit.collider->gameObject().name(), "Road");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, LayerMask::GetMask({"Road", "Default"})));
  EXPECT_EQ(hit.collider->gameObject().name(), "Prop");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, LayerMask::GetMask({"ObstacleTrigger"})));
}

TEST_F(QueriesTest, LinecastReportsBodyAndItsKinematicFlag) {
  engine::GameObject* parked = test::Box("Parked", {0, 0, 3}, Vector3::one, true);
  auto& body = *parked->GetComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  body.SetIsKinematic(true);
  test::Box("Wall", {0, 0, 6}, Vector3::one, false);
  RaycastHit hit;
  // Parked spans z 2.5 to 3.5 and Wall 5.5 to 6.5. The line that starts at z = 4 is already past
  // Parked, and the one that ends at z = 2 stops before it.
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
  ASSERT_EQ(hit.rigidbody, &body);
  EXPECT_TRUE(hit.rigidbody->isKinematic());
  // No step runs between the change and the next query, so the hit must lead to the live body and
  // its current flag.
  body.SetIsKinematic(false);
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 10}, hit));
  EXPECT_FALSE(hit.rigidbody->isKinematic());
  ASSERT_TRUE(Physics::Linecast({0, 0, 4}, {0, 0, 10}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2}));
}

TEST_F(QueriesTest, ChildColliderOfBodyIsHitWithItsOwnLayer) {
  engine::GameObject* car = test::Box("Car", {0, 0, 5}, Vector3::one, true);
  car->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  // The position is in world space although the bumper is a child of the car. Its front face is at
  // z = 3.9, ahead of the car's at 4.5.
  engine::GameObject* bumper = test::Box("Bumper", {0, 0, 4}, {1, 1, 0.2f}, false, &car->transform());
  bumper->SetLayer(LayerMask::NameToLayer("Obstacle"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Bumper");
  EXPECT_EQ(hit.collider->attachedRigidbody(), car->GetComponent<engine::Rigidbody>());
  // The bumper is on Obstacle, so a mask of Default alone passes through it to the car, even
  // though both share one body.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, LayerMask::GetMask({"Default"})));
  EXPECT_EQ(hit.collider->gameObject().name(), "Car");
}

// Rays find a body where it is now: put elsewhere, carried by a step, made, destroyed or moved to
// another layer, between steps as well as across them.
TEST_F(QueriesTest, BodiesAreHitWhereTheyAreNow) {
  engine::GameObject* crate = test::Box("Crate", {0, 0, 5}, Vector3::one, true);
  auto& body = *crate->GetComponent<engine::Rigidbody>();
  body.SetUseGravity(false);
  // Gives the name of the first object within 10 along +z, on whatever layers the query takes by
  // default.
  const auto hits = [](Vector3 origin) {
    RaycastHit hit;
    return Physics::Raycast(origin, {0, 0, 1}, hit, 10.0f) ? hit.collider->gameObject().name() : std::string();
  };
  EXPECT_EQ(hits({0, 0, 0}), "Crate");
  body.SetPosition({20, 0, 5});  // no step between
  EXPECT_EQ(hits({0, 0, 0}), "");
  EXPECT_EQ(hits({20, 0, 0}), "Crate");
  body.SetVelocity({0, 10, 0});
  Frames(6);  // carried up by its velocity
  EXPECT_EQ(hits({20, 0, 0}), "");
  // The ray starts 5 behind the crate's present position, so the check doesn't depend on how far
  // the frames carried it.
  EXPECT_EQ(hits(crate->transform().position() - Vector3{0, 0, 5}), "Crate");
  engine::GameObject* other = test::Box("Other", {-20, 0, 5}, Vector3::one, true);
  other->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  EXPECT_EQ(hits({-20, 0, 0}), "Other");
  other->SetLayer(LayerMask::NameToLayer("Obstacle"));
  EXPECT_EQ(hits({-20, 0, 0}), "Other");
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({-20, 0, 0}, {0, 0, 1}, hit, 10.0f, LayerMask::GetMask({"Default"})));
  engine::Destroy(other);
  // The destroyed object must be gone from queries at once, with no frame run after Destroy.
  EXPECT_EQ(hits({-20, 0, 0}), "");
}

TEST_F(QueriesTest, EmptyShapesAreRefusedAtCreation) {
  engine::GameObject* flat = engine::GameObject::Create("Flat");
  flat->transform().SetLocalScale({1, 0, 1});
  flat->AddComponent<engine::BoxCollider>();
  engine::GameObject* mesh = engine::GameObject::Create("NoMesh");
  mesh->AddComponent<engine::MeshCollider>();
  auto* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
  box->SetSize({0, 1, 1});
  auto* wheel = engine::GameObject::Create("Wheel")->AddComponent<engine::WheelCollider>();
  wheel->SetRadius(0.0f);
  // The four refusals are the box flattened by its scale, the collider without a mesh, the zero
  // size and the zero radius. The two setters leave the earlier values in place.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
  EXPECT_EQ(box->size(), Vector3::one);
  EXPECT_EQ(wheel->radius(), 0.5f);
  // Masking with 0 leaves no layer at all, so even the box straight below is not hit.
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, LayerMask::GetMask({"Default"}) & 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, box);  // the flat box and the empty mesh are not in the world
}

}  // namespace
