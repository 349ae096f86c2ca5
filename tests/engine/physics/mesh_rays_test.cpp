// Rays against triangle meshes go through a grid of the mesh's triangles and the solid static
// colliders through a tree of their own: the closest hit must stay the one a test of every
// triangle gives, for rays in every direction, on a turned and moved mesh with a second deck.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/triangle_ray_grid.h"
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

// Every hit Bullet's own triangle test gives for one triangle (back faces filtered).
class BulletTriangleHit final : public btTriangleRaycastCallback {
 public:
  BulletTriangleHit(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
  btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
    hit = true;
    this->normal = normal;
    return fraction;
  }
  bool hit = false;
  btVector3 normal;
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
bool SameBits(const btVector3& a, const btVector3& b) { return SameBits(a.x(), b.x()) && SameBits(a.y(), b.y()) && SameBits(a.z(), b.z()); }

// The grid's own triangle test stands in for Bullet's: its fraction and normal must be Bullet's bit
// for bit (the race replays only if they are), also for rays through vertices and along edges.
TEST(TriangleRayGridTest, FindsTheClosestHitOfBulletsTriangleTestBitForBit) {
  const Mesh mesh = BumpyGroundWithDeck(12);
  std::vector<btVector3> vertices;
  for (const Vector3& v : mesh.vertices) vertices.emplace_back(v.x, v.y, v.z);
  const engine::TriangleRayGrid grid(vertices, mesh.triangles);
  engine::Random::Seed(11);
  const auto random = [](float lo, float hi) { return engine::Random::Range(lo, hi); };
  int hits = 0, ties = 0;
  for (int i = 0; i < 6000; ++i) {
    btVector3 from, to;
    const btVector3& corner = vertices[static_cast<size_t>(mesh.triangles[static_cast<size_t>(i) % mesh.triangles.size()])];
    const btVector3& next = vertices[static_cast<size_t>(mesh.triangles[(static_cast<size_t>(i) + 1) % mesh.triangles.size()])];
    switch (i % 4) {
      case 0:  // anywhere, any way
        from = {random(-5.0f, 30.0f), random(-3.0f, 8.0f), random(-5.0f, 30.0f)};
        to = {random(-5.0f, 30.0f), random(-3.0f, 8.0f), random(-5.0f, 30.0f)};
        break;
      case 1:  // straight down through a vertex, where up to six faces meet
        from = corner + btVector3(0.0f, 3.0f, 0.0f);
        to = corner - btVector3(0.0f, 3.0f, 0.0f);
        break;
      case 2: {  // down through an edge, a hair to either side
        const btVector3 onEdge = corner.lerp(next, random(0.0f, 1.0f)) + btVector3(random(-5e-4f, 5e-4f), 0.0f, random(-5e-4f, 5e-4f));
        from = onEdge + btVector3(random(-0.5f, 0.5f), 2.5f, random(-0.5f, 0.5f));
        to = onEdge + (onEdge - from) * random(0.1f, 2.0f);
        break;
      }
      default:  // long and low across many cells
        from = {random(-5.0f, 30.0f), random(1.0f, 3.0f), random(-5.0f, 30.0f)};
        to = {random(-5.0f, 30.0f), random(-2.0f, 0.0f), random(-5.0f, 30.0f)};
    }
    // Bullet's answer: the least fraction over every triangle; coplanar neighbours may share it.
    std::optional<float> best;
    std::vector<btVector3> normals;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
      btVector3 corners[3] = {vertices[static_cast<size_t>(mesh.triangles[t])], vertices[static_cast<size_t>(mesh.triangles[t + 1])],
                              vertices[static_cast<size_t>(mesh.triangles[t + 2])]};
      BulletTriangleHit bullet(from, to);
      bullet.processTriangle(corners, 0, static_cast<int>(t / 3));
      if (!bullet.hit) continue;
      if (!best || bullet.m_hitFraction < *best) normals.clear();
      if (!best || bullet.m_hitFraction <= *best) {
        best = bullet.m_hitFraction;
        normals.push_back(bullet.normal);
      }
    }
    btScalar fraction = 1.0f;
    btVector3 normal;
    ASSERT_EQ(grid.Cast(from, to, fraction, normal), best.has_value()) << "ray " << i;
    if (!best) continue;
    ++hits;
    ties += normals.size() > 1;
    EXPECT_TRUE(SameBits(fraction, *best)) << "ray " << i << ": " << fraction << " against " << *best;
    EXPECT_TRUE(std::any_of(normals.begin(), normals.end(), [&](const btVector3& n) { return SameBits(n, normal); })) << "ray " << i;
    // A hit already nearer is kept: the grid reports nothing farther.
    btScalar nearer = *best;
    EXPECT_FALSE(grid.Cast(from, to, nearer, normal)) << "ray " << i;
  }
  EXPECT_GT(hits, 3000);
  EXPECT_GT(ties, 0);  // the vertex rays did meet faces sharing a fraction
}

TEST_F(MeshRaysTest, AMeshIsHitWhereItIsAfterItMovesAndTurnsAndComesBack) {
  engine::GameObject* road = test::FlatMesh("Road", 4, 5.0f);  // at the origin, faces up
  Frame(0.02f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.0f, 5.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);

  // Stood up as a wall at x = 2, its faces looking towards -x.
  road->transform().SetPositionAndRotation({2.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));
  Frame(0.02f);
  EXPECT_FALSE(Physics::Raycast({1.0f, 5.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, 20.0f));
  ASSERT_TRUE(Physics::Raycast({-5.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, hit, 20.0f));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 2.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({5.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, 20.0f));  // its back

  road->transform().SetPositionAndRotation(Vector3::zero, engine::Quaternion::identity);
  Frame(0.02f);
  ASSERT_TRUE(Physics::Raycast({1.0f, 5.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, hit, 20.0f));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  EXPECT_FALSE(Physics::Raycast({-5.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, 20.0f));
}

// Bodies are skipped by the ray's mask before their boxes are looked at; layers are read as they
// are now, also when they changed since the colliders were added and no step ran since.
TEST_F(MeshRaysTest, RaysFollowTheMaskAndTheLayersAsTheyAreNow) {
  const int road = engine::LayerMask::NameToLayer("Road"), car = engine::LayerMask::NameToLayer("Car"),
            obstacle = engine::LayerMask::NameToLayer("Obstacle"), defaultLayer = engine::LayerMask::NameToLayer("Default");
  engine::GameObject* ground = test::FlatMesh("Ground", 4, 5.0f);
  ground->SetLayer(road);
  engine::GameObject* low = test::Box("Low", {0.0f, 1.0f, 0.0f}, Vector3::one, true);
  engine::GameObject* high = test::Box("High", {0.0f, 4.0f, 0.0f}, Vector3::one, true);
  for (engine::GameObject* body : {low, high}) body->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  low->SetLayer(car);
  Frame(0.02f);

  struct Case {
    const char* change;  // what was changed before the ray
    Vector3 origin;
    uint32_t mask;
    const char* expected;  // nullptr: nothing hit
    float distance;
  };
  const Vector3 above{0.0f, 10.0f, 0.0f}, insideLow{0.0f, 1.0f, 0.0f};
  const uint32_t roadMask = engine::LayerMask::GetMask({"Road"}), carMask = engine::LayerMask::GetMask({"Car"});
  const auto check = [&](const Case& c) {
    RaycastHit hit;
    const bool found = Physics::Raycast(c.origin, {0.0f, -1.0f, 0.0f}, hit, 20.0f, c.mask);
    ASSERT_EQ(found, c.expected != nullptr) << c.change << ", mask " << c.mask;
    if (!found) return;
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected) << c.change << ", mask " << c.mask;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.change << ", mask " << c.mask;
  };
  for (const Case& c : std::vector<Case>{
           {"nothing", above, engine::LayerMask::All, "High", 5.5f},
           {"nothing", above, roadMask, "Ground", 10.0f},  // through both bodies: no body is on Road
           {"nothing", above, carMask, "Low", 8.5f},
           {"nothing", above, carMask | roadMask, "Low", 8.5f},
           {"nothing", above, engine::LayerMask::GetMask({"Obstacle"}), nullptr, 0.0f},
           {"nothing", insideLow, engine::LayerMask::All, "Ground", 1.0f},  // a body around the start is not hit
       })
    check(c);

  low->SetLayer(road);
  for (const Case& c : std::vector<Case>{{"Low on Road", above, roadMask, "Low", 8.5f},
                                         {"Low on Road", above, carMask, nullptr, 0.0f}})
    check(c);
  ground->SetLayer(obstacle);
  high->SetLayer(car);
  low->SetLayer(defaultLayer);
  for (const Case& c : std::vector<Case>{{"Ground on Obstacle, High on Car", above, roadMask, nullptr, 0.0f},
                                         {"Ground on Obstacle, High on Car", above, engine::LayerMask::GetMask({"Obstacle"}), "Ground", 10.0f},
                                         {"Ground on Obstacle, High on Car", above, carMask, "High", 5.5f},
                                         {"Ground on Obstacle, High on Car", insideLow, engine::LayerMask::GetMask({"Default"}), nullptr, 0.0f}})
    check(c);
  engine::GameObject* late = test::Box("Late", {0.0f, 7.0f, 0.0f}, Vector3::one, true);
  late->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
  check({"a body made since the last ray", above, engine::LayerMask::GetMask({"Default"}), "Late", 2.5f});
  late->SetLayer(road);
  check({"a body made since the last ray, on Road", above, roadMask, "Late", 2.5f});
}

}  // namespace
