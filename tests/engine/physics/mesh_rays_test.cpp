// Rays against triangle meshes go through a grid of the mesh's triangles and the solid static
// colliders through a tree of their own: the closest hit must stay the one a test of every
// triangle gives, for rays in every direction, on a turned and moved mesh with a second deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_scene.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

using MeshRaysTest = test::EngineTest;

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
};

// A bumpy ground of `cells` × `cells` quads of 2 m, faces up, and a level deck 4 m above its middle.
Mesh BumpyGroundWithDeck(int cells) {
  Mesh mesh;
  const auto height = [](float x, float z) { return 1.5f * std::sin(x * 0.31f) * std::cos(z * 0.23f); };
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float px = 2.0f * static_cast<float>(x), pz = 2.0f * static_cast<float>(z);
      mesh.vertices.push_back({px, height(px, pz), pz});
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const int i = z * (cells + 1) + x;
      mesh.triangles.insert(mesh.triangles.end(), {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
    }
  const int deck = static_cast<int>(mesh.vertices.size());
  const float lo = static_cast<float>(cells) * 0.6f, hi = static_cast<float>(cells) * 1.4f;
  mesh.vertices.insert(mesh.vertices.end(), {{lo, 4.0f, lo}, {hi, 4.0f, lo}, {lo, 4.0f, hi}, {hi, 4.0f, hi}});
  mesh.triangles.insert(mesh.triangles.end(), {deck, deck + 2, deck + 1, deck + 1, deck + 2, deck + 3});
  return mesh;
}

struct Expected {
  float distance;
  Vector3 normal;
};

// Closest front-face hit of the segment over every triangle (front: the side (b - a) × (c - a)
// points to), or nothing; `ambiguous` is set when the segment passes within a hair of an edge,
// where either neighbour may count.
std::optional<Expected> BruteForce(const std::vector<Vector3>& world, const std::vector<int>& triangles, Vector3 from,
                                   Vector3 to, bool& ambiguous) {
  std::optional<Expected> best;
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const Vector3 a = world[static_cast<size_t>(triangles[t])], b = world[static_cast<size_t>(triangles[t + 1])],
                  c = world[static_cast<size_t>(triangles[t + 2])];
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const float da = Vector3::Dot(n, from - a), db = Vector3::Dot(n, to - a);
    if (da <= 0.0f || db >= 0.0f) continue;
    const float f = da / (da - db);
    const Vector3 p = from + (to - from) * f;
    const float area = n.SqrMagnitude();
    const float u = Vector3::Dot(Vector3::Cross(b - p, c - p), n) / area;
    const float v = Vector3::Dot(Vector3::Cross(c - p, a - p), n) / area;
    const float w = 1.0f - u - v;
    const float inside = std::min({u, v, w});
    if (std::fabs(inside) < 1e-3f) ambiguous = true;
    if (inside < 0.0f) continue;
    const float distance = f * (to - from).Magnitude();
    if (!best || distance < best->distance) best = Expected{distance, n.Normalized()};
  }
  return best;
}

TEST_F(MeshRaysTest, EveryRayFindsTheClosestFrontFaceAnyTriangleTestWouldFind) {
  const Mesh mesh = BumpyGroundWithDeck(40);
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform().SetPosition({-30.0f, 2.0f, 15.0f});
  ground->transform().SetRotation(engine::Quaternion::Euler(25.0f, 40.0f, 10.0f));
  ground->AddComponent<engine::MeshCollider>()->SetMesh(mesh.vertices, mesh.triangles);
  // Triggers in the way are never hit.
  test::Box("Sensor", {0.0f, 5.0f, 40.0f}, {30.0f, 2.0f, 30.0f}, false)->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  Frame(0.02f);

  std::vector<Vector3> world;
  for (const Vector3& v : mesh.vertices) world.push_back(ground->transform().TransformPoint(v));
  engine::Random::Seed(7);
  const Vector3 centre = ground->transform().TransformPoint({40.0f, 0.0f, 40.0f});
  int hits = 0, compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const Vector3 origin = centre + Vector3{engine::Random::Range(-50.0f, 50.0f), engine::Random::Range(-20.0f, 30.0f),
                                            engine::Random::Range(-50.0f, 50.0f)};
    Vector3 direction;
    switch (i % 3) {
      case 0: direction = -ground->transform().up(); break;  // straight down on the mesh: a single cell
      case 1:
        direction = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        break;
      default: direction = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-0.2f, 0.05f), engine::Random::Range(-1.0f, 1.0f)};
    }
    direction = direction.Normalized();
    const float length = engine::Random::Range(1.0f, 150.0f);
    bool ambiguous = false;
    const std::optional<Expected> expected = BruteForce(world, mesh.triangles, origin, origin + direction * length, ambiguous);
    if (ambiguous) continue;
    ++compared;
    RaycastHit hit;
    const bool found = Physics::Raycast(origin, direction, hit, length);
    ASSERT_EQ(found, expected.has_value()) << "ray " << i;
    if (!found) continue;
    ++hits;
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.distance, expected->distance, 2e-3f) << "ray " << i;
    EXPECT_GT(Vector3::Dot(hit.normal, expected->normal), 0.9999f) << "ray " << i;
  }
  EXPECT_GT(compared, 2800);
  EXPECT_GT(hits, 400);
}

TEST_F(MeshRaysTest, AStaticColliderThatMovesIsHitWhereItIsAfterTheStep) {
  engine::GameObject* block = test::Box("Block", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, false);
  engine::GameObject* road = test::FlatMesh("Road", 4, 5.0f);
  Frame(0.02f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 50.0f));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);

  block->transform().SetPosition({0.0f, 0.0f, 30.0f});
  road->transform().SetPosition({0.0f, -3.0f, 0.0f});
  Frame(0.02f);
  ASSERT_TRUE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 50.0f));
  EXPECT_NEAR(hit.distance, 29.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({1.0f, 5.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, hit, 50.0f));
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);

  block->SetActive(false);  // a removed collider leaves the ray tree
  EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 50.0f));
}

TEST_F(MeshRaysTest, BodiesAreHitOnlyThroughCollidersOfTheMask) {
  const int road = engine::LayerMask::NameToLayer("Road");
  engine::GameObject* car = test::Box("Car", {0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 4.0f}, true);
  car->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  test::FlatMesh("Ground", 4, 5.0f)->SetLayer(road);
  Frame(0.02f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject().name(), "Car");
  ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f, engine::LayerMask::GetMask({"Road"})));
  EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

}  // namespace
