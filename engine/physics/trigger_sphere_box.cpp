/*
 * Gives a sphere and a box a closed-form overlap test when at least one of them has no contact
 * response. Registration stores the configuration's own factories and puts two in the dispatcher,
 * one for each order of the shapes. A factory reads the response flags when a pair is created,
 * then either builds the algorithm here or hands the pair to the stored factory. Each test moves
 * the sphere's centre into the box's space, calls SphereBoxDistance and offers one contact to a
 * manifold the algorithm owns.
 */
#include "engine/physics/trigger_sphere_box.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <new>

namespace engine {
namespace {

bool EitherIsTrigger(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1) {
  return !body0->getCollisionObject()->hasContactResponse() || !body1->getCollisionObject()->hasContactResponse();
}

class TriggerSphereBoxAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  TriggerSphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, bool sphereFirst)
      : btActivatingCollisionAlgorithm(info, body0, body1), sphereFirst_(sphereFirst) {}

  ~TriggerSphereBoxAlgorithm() override {
    // The dispatcher lent the manifold, so it goes back there. A pair destroyed before its first
    // test has none.
    if (manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo&, btManifoldResult* resultOut) override {
    // Made at the first test, as Bullet's convex algorithm makes its own.
    if (manifold_ == nullptr) manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    // Must precede addContactPoint and refreshContactPoints, which work on the result's current
    // manifold.
    resultOut->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper* sphereWrap = sphereFirst_ ? body0 : body1;
    const btCollisionObjectWrapper* boxWrap = sphereFirst_ ? body1 : body0;
    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    // In this space the box is centred on the origin with its faces along the axes, so clamping
    // finds the nearest point. The sphere's own rotation has no effect.
    const btVector3 centre = boxPose.invXform(sphereWrap->getWorldTransform().getOrigin());
    btVector3 normal, pointOnBox;
    const btScalar distance =
        SphereBoxDistance(centre, sphere->getRadius(), box->getHalfExtentsWithoutMargin(), box->getMargin(), normal, pointOnBox);
    // Bullet's result takes the normal on body 1 (pointing towards body 0) and the point on body 1;
    // it drops a contact beyond the manifold's threshold itself.
    const btVector3 worldNormal = boxPose.getBasis() * normal;
    if (sphereFirst_) {
      resultOut->addContactPoint(worldNormal, boxPose * pointOnBox, distance);
    } else {
      // Body 1 is the sphere here, so the point moves to its surface and the normal turns round.
      // With the box at the origin, a sphere of radius 1 centred at x = 3 gives the point x = 2
      // and the normal -x.
      const btVector3 onSphere = sphereWrap->getWorldTransform().getOrigin() - worldNormal * sphere->getRadius();
      resultOut->addContactPoint(-worldNormal, onSphere, distance);
    }
    resultOut->refreshContactPoints();
  }

  // The world dispatches discretely, so this is never asked: "no impact within the step".
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ != nullptr) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool sphereFirst_;
};

// Ours for a trigger pair, the configuration's own for a solid one.
template <bool SphereFirst>
struct CreateTriggerSphereBox final : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithmCreateFunc* solid = nullptr;
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    if (!EitherIsTrigger(body0, body1)) return solid->CreateCollisionAlgorithm(info, body0, body1);
    // Built in the pool's memory because the dispatcher destroys and frees algorithms itself.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereBoxAlgorithm));
    return new (memory) TriggerSphereBoxAlgorithm(info, body0, body1, SphereFirst);
  }
};

}  // namespace

// With half extents of 1, margin 0.04, radius 0.5 and centre (2, 0, 0), the closest core point is
// (1, 0, 0), the result is 1 - 0.04 - 0.5 = 0.46 and pointOnBox has x = 1.04.
btScalar SphereBoxDistance(const btVector3& centre, btScalar radius, const btVector3& coreHalfExtents, btScalar margin,
                           btVector3& normal, btVector3& pointOnBox) {
  btVector3 closest = centre;
  closest.setMax(-coreHalfExtents);
  closest.setMin(coreHalfExtents);
  const btVector3 outside = centre - closest;
  const btScalar length = outside.length();
  btScalar distance;
  // A centre on the core's surface has no direction to divide out, so it takes the inside branch
  // with a room of 0.
  if (length > SIMD_EPSILON) {
    normal = outside / length;
    distance = length;
  } else {
    // The centre is inside the core: out through the nearest face.
    int axis = 0;
    btScalar least = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
      // For half extents of 1 and centre (0.5, 0, -0.8) the rooms are 0.5, 1 and 0.2, so the way
      // out is -z and the distance is -0.2. Equal rooms keep the earlier axis.
      const btScalar room = coreHalfExtents[i] - btFabs(centre[i]);
      if (room < least) {
        least = room;
        axis = i;
      }
    }
    normal.setValue(0.0f, 0.0f, 0.0f);
    normal[axis] = centre[axis] < 0.0f ? -1.0f : 1.0f;
    closest[axis] = normal[axis] * coreHalfExtents[axis];
    distance = -least;
  }
  pointOnBox = closest + normal * margin;
  return distance - margin - radius;
}

int TriggerSphereBoxAlgorithmSize() { return static_cast<int>(sizeof(TriggerSphereBoxAlgorithm)); }

// The factories keep bare pointers to the configuration's functions, so the configuration must
// outlive their use.
void RegisterTriggerSphereBox(btCollisionDispatcher& dispatcher, btCollisionConfiguration& configuration) {
  static CreateTriggerSphereBox<true> sphereFirst;
  static CreateTriggerSphereBox<false> boxFirst;
  sphereFirst.solid = configuration.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
  boxFirst.solid = configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE);
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereFirst);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxFirst);
}

}  // namespace engine
