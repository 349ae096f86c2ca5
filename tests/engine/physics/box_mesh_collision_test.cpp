// The box-against-mesh contacts: the plane test in front of Bullet's triangle test, and the same
// contacts as Bullet's own algorithm on a banked, bumpy mesh.
#include "engine/physics/box_mesh_collision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// Compares the raw bits of x, y and z and leaves out the fourth float that btVector3 carries as
// padding. Unlike ==, it tells 0.0 from -0.0, and it needs no tolerance.
bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, sizeof(float) * 3) == 0; }
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

TEST(BoxMeshCollisionTest, SeparationAlongTheTrianglesNormal) {
  // Lies in the plane y = 0, so the expected gap depends only on the box's height and tilt. The
  // sideways offset of the first case changes nothing.
  const btVector3 flat[3] = {{-10.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, -10.0f}};
  // Three points on one line have a zero cross product, hence no normal to measure along. The
  // expected answer is 0, not the 5 m the box is really away.
  const btVector3 degenerate[3] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
  const btVector3 half(1.0f, 0.5f, 2.0f);
  struct Case {
    const char* name;
    btQuaternion rotation;
    btVector3 origin;
    const btVector3* triangle;
    // The centre's distance to the plane on either side, less the box's reach along the normal.
    // Level at height 2 this is 2 - 0.5 = 1.5. Rolled by 90 degrees the half width 1.0 points up,
    // so 2 - 1 = 1. Pitched by 30 degrees the reach is 0.433 + 1.0, which leaves about 1.567. A
    // negative value means the box crosses the plane.
    float expected;
  };
  const Case cases[] = {
      {"level, above", btQuaternion::getIdentity(), {3.0f, 2.0f, 1.0f}, flat, 1.5f},
      {"level, below", btQuaternion::getIdentity(), {0.0f, -2.0f, 0.0f}, flat, 1.5f},
      {"rolled 90 degrees", btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), {0.0f, 2.0f, 0.0f}, flat, 1.0f},
      {"pitched 30 degrees", btQuaternion(btVector3(1, 0, 0), SIMD_PI / 6.0f), {0.0f, 3.0f, 0.0f},
       flat, 3.0f - 0.5f * std::cos(SIMD_PI / 6.0f) - 2.0f * std::sin(SIMD_PI / 6.0f)},
      {"across the plane", btQuaternion::getIdentity(), {0.0f, 0.25f, 0.0f}, flat, -0.25f},
      {"degenerate triangle", btQuaternion::getIdentity(), {0.0f, 5.0f, 0.0f}, degenerate, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::BoxTriangleSeparation(btTransform(c.rotation, c.origin), half, c.triangle), c.expected, 1e-5f)
        << c.name;
}

// A collision world over a banked, bumpy mesh with one box, with Bullet's algorithms or ours.
struct BoxOverMesh {
  explicit BoxOverMesh(bool filtered) : configuration(Info()), dispatcher(&configuration) {
    // Has to come before the first collision pass, because Bullet keeps the algorithm it made for
    // a pair as long as the pair overlaps.
    if (filtered) engine::RegisterBoxMeshCollision(dispatcher);
    world = std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &configuration);
    constexpr int kCells = 12;
    constexpr float kCell = 2.0f;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x)
        vertices.emplace_back(x * kCell, 0.15f * x * kCell + 0.3f * std::sin(0.9f * x + 1.7f * z), z * kCell);
    for (int z = 0; z < kCells; ++z)
      for (int x = 0; x < kCells; ++x) {
        // Corners of one cell: a and b along x, c and d in the next row. With 13 vertices to a
        // row, cell x = 2, z = 1 gives 15, 16, 28 and 29. The order a, c, b makes (c - a) × (b -
        // a) point up.
        const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
        indices.insert(indices.end(), {a, c, b, b, c, d});
      }
    // Bullet keeps pointers into both vectors and copies nothing, so neither may grow or be freed
    // while the shape is in use.
    mesh = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                        3 * static_cast<int>(sizeof(int)),
                                                        static_cast<int>(vertices.size()), vertices[0].m_floats,
                                                        static_cast<int>(sizeof(btVector3)));
    meshShape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    ground.setCollisionShape(meshShape.get());
    world->addCollisionObject(&ground);
    // The box as a car's body has it: a child of a compound, off its origin.
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.6f, 0.1f)), &box);
    body.setCollisionShape(&compound);
    world->addCollisionObject(&body);
  }
  ~BoxOverMesh() {
    // The objects are declared after the world and so die before it. Left in, they would be
    // dangling when the world's destructor cleans up their proxies.
    world->removeCollisionObject(&body);
    world->removeCollisionObject(&ground);
  }
  static btDefaultCollisionConstructionInfo Info() {
    btDefaultCollisionConstructionInfo info;
    // Bullet draws its algorithms from a pool of fixed-size elements, which must be large enough
    // for ours. Both scenes use this setting, so registration remains their only difference.
    info.m_customCollisionAlgorithmMaxElementSize = engine::BoxMeshCollisionAlgorithmSize();
    return info;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  std::unique_ptr<btCollisionWorld> world;
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;
  btCollisionObject ground;
  btBoxShape box{btVector3(0.9f, 0.4f, 2.2f)};
  btCompoundShape compound;
  btCollisionObject body;
};

TEST(BoxMeshCollisionTest, FindsTheSameContactsAsBulletsOwnAlgorithm) {
  BoxOverMesh bullet(false);
  BoxOverMesh ours(true);
  std::mt19937 random(5);
  const auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  int posesInContact = 0, posesClear = 0;
  for (int i = 0; i < 3000; ++i) {
    // Over the bank, tilted a little, from sunk into it to a metre clear; the same path in both.
    const float x = range(4.0f, 20.0f), z = range(4.0f, 20.0f);
    // The height follows the slope of 0.15 per metre. The child box's underside is 0.6 - 0.4 = 0.2
    // above the origin, so when level it runs from 0.4 below the mean slope to 1.1 above it.
    const btVector3 origin(x, 0.15f * x + range(-0.6f, 0.9f), z);
    const btQuaternion turn(btVector3(range(-0.2f, 0.2f), 1.0f, range(-0.2f, 0.2f)).normalized(), range(-3.0f, 3.0f));
    // Both scenes take the poses in the same order, since a persistent manifold can carry points
    // over from the pose before.
    for (BoxOverMesh* scene : {&bullet, &ours}) {
      scene->body.setWorldTransform(btTransform(turn, origin));
      scene->world->performDiscreteCollisionDetection();
    }
    // Stops the test on a mismatch, as the loop below uses one index for both dispatchers. Pairing
    // by index also demands the same order of manifolds and points.
    ASSERT_EQ(bullet.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds()) << "pose " << i;
    // Points are counted, not manifolds, because a manifold can exist with no point in it.
    int contacts = 0;
    for (int m = 0; m < bullet.dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* a = bullet.dispatcher.getManifoldByIndexInternal(m);
      const btPersistentManifold* b = ours.dispatcher.getManifoldByIndexInternal(m);
      ASSERT_EQ(a->getNumContacts(), b->getNumContacts()) << "pose " << i;
      for (int c = 0; c < a->getNumContacts(); ++c) {
        const btManifoldPoint& p = a->getContactPoint(c);
        const btManifoldPoint& q = b->getContactPoint(c);
        EXPECT_TRUE(SameBits(p.m_positionWorldOnB, q.m_positionWorldOnB)) << "pose " << i;
        EXPECT_TRUE(SameBits(p.m_normalWorldOnB, q.m_normalWorldOnB)) << "pose " << i;
        EXPECT_TRUE(SameBits(p.m_distance1, q.m_distance1)) << "pose " << i;
      }
      contacts += a->getNumContacts();
    }
    (contacts > 0 ? posesInContact : posesClear)++;
  }
  // Keeps the comparison from passing on empty manifolds alone, or without poses that are clear.
  EXPECT_GT(posesInContact, 500);
  EXPECT_GT(posesClear, 500);
}

}  // namespace
