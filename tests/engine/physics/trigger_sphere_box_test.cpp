// A trigger's sphere against a box: the exact distance, and the same overlaps as Bullet's own
// convex test (with its penetration solver) for a box anywhere from deep inside a large sphere to
// clear of it; a solid pair keeps Bullet's contacts bit for bit.
#include "engine/physics/trigger_sphere_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>

namespace {

TEST(TriggerSphereBoxTest, DistanceToTheRoundedBox) {
  const btVector3 core(1.0f, 0.5f, 2.0f);
  const float margin = 0.04f;
  struct Case {
    const char* name;
    btVector3 centre;
    float radius;
    float expected;
    btVector3 normal;
  };
  const float edge = std::sqrt(2.0f);
  const Case cases[] = {
      {"clear of a face", {3.0f, 0.0f, 0.0f}, 0.5f, 2.0f - 0.5f - margin, {1, 0, 0}},
      {"clear of an edge", {2.0f, 1.5f, 0.0f}, 0.5f, edge - 0.5f - margin, {1 / edge, 1 / edge, 0}},
      {"just touching a face", {0.0f, -1.0f, 0.0f}, 0.5f - margin, 0.0f, {0, -1, 0}},
      {"overlapping a face", {0.0f, 0.0f, -2.5f}, 1.0f, 0.5f - 1.0f - margin, {0, 0, -1}},
      {"centre inside, nearest the top", {0.2f, 0.4f, 1.0f}, 0.3f, -0.1f - 0.3f - margin, {0, 1, 0}},
      {"box deep inside a large sphere", {0.1f, 0.0f, -0.3f}, 12.0f, -0.5f - 12.0f - margin, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    btVector3 normal, point;
    EXPECT_NEAR(engine::SphereBoxDistance(c.centre, c.radius, core, margin, normal, point), c.expected, 1e-5f) << c.name;
    EXPECT_NEAR(normal.distance(c.normal), 0.0f, 1e-5f) << c.name;
    // The point lies on the rounded box's surface, where the normal leaves it.
    btVector3 onCore = point - normal * margin;
    EXPECT_LE(onCore.absolute().x(), core.x() + 1e-5f) << c.name;
    EXPECT_LE(onCore.absolute().y(), core.y() + 1e-5f) << c.name;
    EXPECT_LE(onCore.absolute().z(), core.z() + 1e-5f) << c.name;
  }
}

// A collision world with a sphere and a box, one of them a trigger or not standing alone, the other
// on a body as ours has it: a child of a compound, off its origin; with Bullet's algorithms or ours.
// Bullet hands the compound's child to the algorithm first.
struct SphereAndBox {
  SphereAndBox(bool ours, bool trigger, bool boxOnBody) : configuration(Info()), dispatcher(&configuration) {
    if (ours) engine::RegisterTriggerSphereBox(dispatcher, configuration);
    world = std::make_unique<btCollisionWorld>(&dispatcher, &broadphase, &configuration);
    btCollisionShape* alone = boxOnBody ? static_cast<btCollisionShape*>(&sphere) : &box;
    btCollisionShape* child = boxOnBody ? static_cast<btCollisionShape*>(&box) : &sphere;
    standing.setCollisionShape(alone);
    if (trigger) standing.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world->addCollisionObject(&standing);
    compound.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0.0f, 0.8f, 0.1f)), child);
    body.setCollisionShape(&compound);
    world->addCollisionObject(&body);
  }
  ~SphereAndBox() {
    world->removeCollisionObject(&body);
    world->removeCollisionObject(&standing);
  }
  static btDefaultCollisionConstructionInfo Info() {
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize = engine::TriggerSphereBoxAlgorithmSize();
    return info;
  }
  // The least distance of the contacts kept, or a large one without any, and its normal from the
  // standing object towards the body.
  float Step(const btTransform& pose, btVector3* normal = nullptr) {
    body.setWorldTransform(pose);
    world->performDiscreteCollisionDetection();
    float least = BT_LARGE_FLOAT;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int c = 0; c < manifold->getNumContacts(); ++c) {
        const btManifoldPoint& point = manifold->getContactPoint(c);
        if (point.getDistance() >= least) continue;
        least = point.getDistance();
        if (normal != nullptr) *normal = manifold->getBody1() == &standing ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
      }
    }
    return least;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  std::unique_ptr<btCollisionWorld> world;
  btSphereShape sphere{6.0f};
  btBoxShape box{btVector3(0.8f, 0.8f, 0.8f)};
  btCollisionObject standing;
  btCompoundShape compound;
  btCollisionObject body;
};

btTransform RandomPose(std::mt19937& random) {
  const auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  // From the sphere's centre to two metres clear of it, tumbled.
  const btVector3 direction = btVector3(range(-1, 1), range(-1, 1), range(-1, 1)).normalized();
  const btQuaternion turn(btVector3(range(-1, 1), range(-1, 1), range(-1, 1)).normalized(), range(-3.0f, 3.0f));
  return btTransform(turn, direction * range(0.0f, 9.0f));
}

TEST(TriggerSphereBoxTest, OverlapsAsBulletsOwnConvexTest) {
  for (const bool boxOnBody : {true, false}) {
  SCOPED_TRACE(boxOnBody ? "a box on a body in a trigger sphere" : "a sphere on a body in a trigger box");
  SphereAndBox bullet(false, true, boxOnBody);
  SphereAndBox ours(true, true, boxOnBody);
  std::mt19937 random(7);
  int inside = 0, clear = 0;
  for (int i = 0; i < 3000; ++i) {
    const btTransform pose = RandomPose(random);
    btVector3 expectedNormal(0, 0, 0), gotNormal(0, 0, 0);
    const float expected = bullet.Step(pose, &expectedNormal);
    const float got = ours.Step(pose, &gotNormal);
    if (expected < -0.01f) {
      EXPECT_GT(gotNormal.dot(expectedNormal), 0.99f) << "pose " << i;
    }
    // A manifold keeps its earlier points while they hold, in both; the least distance follows the
    // pose within the convex test's own tolerance.
    if (expected < 1.0f || got < 1.0f) {
      EXPECT_NEAR(got, expected, 2e-3f) << "pose " << i;
    }
    if (std::fabs(expected) > 2e-3f) {
      EXPECT_EQ(got <= 0.0f, expected <= 0.0f) << "pose " << i;
    }
    (expected <= 0.0f ? inside : clear)++;
  }
  EXPECT_GT(inside, 500);
  EXPECT_GT(clear, 500);
  }
}

TEST(TriggerSphereBoxTest, SolidPairsKeepBulletsContacts) {
  SphereAndBox bullet(false, false, true);
  SphereAndBox ours(true, false, true);
  // (a solid sphere against a solid box, the body's child first: a rolling ball against a crate)
  std::mt19937 random(11);
  for (int i = 0; i < 500; ++i) {
    const btTransform pose = RandomPose(random);
    const float expected = bullet.Step(pose);
    const float got = ours.Step(pose);
    EXPECT_EQ(std::memcmp(&expected, &got, sizeof(float)), 0) << "pose " << i;
  }
}

}  // namespace
