// The world's per-step passes over the awake objects alone leave every object as Bullet's passes
// over all objects would.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace {

using engine::BodyState;
using engine::ColliderState;
using engine::DynamicsWorld;

// What the island passes write on an object. The defaulted comparison is exact, for the float too,
// so any difference between two passes shows.
struct IslandMarks {
  int tag, companion;
  float hitFraction;
  bool operator==(const IslandMarks&) const = default;
};

// Dynamic boxes on a static floor, two of them touching, a kinematic body touching another, triggers carried by bodies, and static walls (sleeping, as the physics world keeps them),
// added in a mixed order so the world's order is not the bodies' order.
class DynamicsWorldTest : public testing::Test {
 protected:
  void SetUp() override {
    // Half extents, so the floor is 40 m square with its top at y = 0. The 1 m boxes centred at
    // 0.5 start resting on it.
    AddStatic({0, -0.5f, 0}, {20, 0.5f, 20}, false);
    for (int i = 0; i < 6; ++i) {
      // Bodies 0 and 1 stand at x = 0 and 0.9 and, being 1 m wide, overlap by 0.1. Bodies 2 to 4
      // stand alone at 6, 9 and 12. Body 5, at 12.9 with mass 0, is the kinematic one and overlaps
      // body 4.
      AddBody({i < 2 ? 0.9f * i : i == 5 ? 12.9f : 3.0f * i, 0.5f, 0}, i == 5 ? 0.0f : 1.0f);
      AddStatic({3.0f * i, 2, 5}, {0.5f, 0.5f, 0.5f}, true);
      if (i % 2 == 0) AddTrigger(*bodies[static_cast<size_t>(i)]);
    }
  }
  void TearDown() override {
    for (const auto& object : objects) world.removeCollisionObject(object.get());
    for (BodyState* body : bodies) world.removeRigidBody(body->body.get());
  }

  void AddStatic(btVector3 at, btVector3 half, bool trigger) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes.back().get());
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Sleep state and companion are set by hand, because the world's passes skip static objects
    // and would not put them right.
    object->setActivationState(ISLAND_SLEEPING);
    object->setCompanionId(-2);
    world.addCollisionObject(object.get());
    objects.push_back(std::move(object));
  }
  void AddBody(btVector3 at, float mass) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
    btVector3 inertia(0, 0, 0);
    // With mass 0 the inertia stays zero, which Bullet takes as a body that forces cannot move.
    if (mass > 0.0f) shapes.back()->calculateLocalInertia(mass, inertia);
    auto state = std::make_unique<BodyState>();
    state->body = std::make_unique<btRigidBody>(mass, nullptr, shapes.back().get(), inertia);
    state->body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    // Bullet marks a body of mass 0 as static, and this replaces that flag. It must come before
    // addRigidBody, which puts a static body to sleep and leaves it out of the list of moving
    // ones.
    if (mass == 0.0f) state->body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    // Keeps the body awake however long it rests, so it belongs to the awake objects in every
    // step.
    state->body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(state->body.get());
    bodies.push_back(state.get());
    states.push_back(std::move(state));
  }
  void AddTrigger(BodyState& body) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.7f, 0.7f, 0.7f)));
    auto collider = std::make_unique<ColliderState>();
    collider->object = std::make_unique<btCollisionObject>();
    collider->object->setCollisionShape(shapes.back().get());
    collider->object->setWorldTransform(body.body->getWorldTransform());
    // Overlaps are still found, but the solver makes no push from them.
    collider->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    collider->object->setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(collider->object.get());
    // The world is given the bodies, not the triggers, so a trigger is listed with the body that
    // carries it. `colliders` owns it.
    body.triggers.push_back(collider.get());
    colliders.push_back(std::move(collider));
  }

  std::vector<IslandMarks> Marks() {
    std::vector<IslandMarks> marks;
    // Read in the world's own order, so two snapshots line up as long as nothing is added or
    // removed between them. All negative companion ids are stored as -2, which makes -1 and -2
    // count as equal.
    const btCollisionObjectArray& all = world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
      marks.push_back({all[i]->getIslandTag(), all[i]->getCompanionId() < 0 ? -2 : all[i]->getCompanionId(),
                       all[i]->getHitFraction()});
    return marks;
  }
  // Flattens the union-find into id and size pairs, so that the grouping behind the tags is
  // compared as well.
  std::vector<int> UnionFind() {
    btUnionFind& find = world.getSimulationIslandManager()->getUnionFind();
    std::vector<int> elements;
    for (int i = 0; i < find.getNumElements(); ++i) elements.insert(elements.end(), {find.getElement(i).m_id, find.getElement(i).m_sz});
    return elements;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Declared before the world, whose constructor takes it while it is still empty. It holds plain
  // pointers; `states` owns the bodies.
  std::vector<BodyState*> bodies;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration, bodies};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<BodyState>> states;
  std::vector<std::unique_ptr<ColliderState>> colliders;
};

TEST_F(DynamicsWorldTest, IslandPassMatchesBulletsOverAllObjects) {
  // Has Bullet refresh the bounding boxes of active objects only, so sleeping statics are left
  // alone.
  world.setForceUpdateAllAabbs(false);
  btSimulationIslandManager& islands = *world.getSimulationIslandManager();
  for (int step = 0; step < 40; ++step) {
    // With 0 as the largest number of substeps, Bullet takes exactly one step of the time given,
    // with no interpolation.
    world.stepSimulation(0.02f, 0, 0.02f);
    islands.updateActivationState(&world, &dispatcher);
    islands.storeIslandActivationState(&world);
    // Copied before Bullet's passes run, since they write over the same tags and union-find.
    const std::vector<IslandMarks> ours = Marks();
    const std::vector<int> oursFound = UnionFind();
    // Naming the base class bypasses the virtual call, so this runs Bullet's own pass where the
    // plain call above runs the world's.
    islands.btSimulationIslandManager::updateActivationState(&world, &dispatcher);
    islands.btSimulationIslandManager::storeIslandActivationState(&world);
    ASSERT_EQ(ours, Marks()) << "step " << step;
    ASSERT_EQ(oursFound, UnionFind()) << "step " << step;
  }
  // The two touching boxes share an island; the kinematic body and the triggers are in none.
  EXPECT_EQ(bodies[0]->body->getIslandTag(), bodies[1]->body->getIslandTag());
  // Both rest on the same floor, yet a static object does not join the islands of what touches it.
  EXPECT_NE(bodies[0]->body->getIslandTag(), bodies[2]->body->getIslandTag());
  // It overlaps body 4, but a kinematic body gets no island and does not link others.
  EXPECT_EQ(bodies[5]->body->getIslandTag(), -1);
  EXPECT_EQ(bodies[0]->triggers[0]->object->getIslandTag(), -1);
}

// The passes skip the static objects on the grounds that they stay asleep; a step full of contacts
// must not wake one, and the awake objects' boxes are those of their poses.
TEST_F(DynamicsWorldTest, StaticsStayAsleepAndAwakeBoxesAreRefreshed) {
  world.setForceUpdateAllAabbs(false);
  for (int step = 0; step < 40; ++step) world.stepSimulation(0.02f, 0, 0.02f);
  for (const auto& object : objects) EXPECT_EQ(object->getActivationState(), ISLAND_SLEEPING);
  // A step moves the bodies after it has taken their boxes, so the boxes have to be brought up to
  // the final poses before they are compared.
  world.updateAabbs();
  for (BodyState* body : bodies) {
    btVector3 lo, hi;
    body->body->getCollisionShape()->getAabb(body->body->getWorldTransform(), lo, hi);
    const btBroadphaseProxy& proxy = *body->body->getBroadphaseHandle();
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    // Bullet grows a shape's box by the contact threshold on each side before handing it to the
    // broadphase. The same sum is made here, so exact equality can be asked for.
    EXPECT_EQ(proxy.m_aabbMin, lo - threshold);
    EXPECT_EQ(proxy.m_aabbMax, hi + threshold);
  }
}

}  // namespace
