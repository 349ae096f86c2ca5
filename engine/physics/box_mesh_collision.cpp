#include "engine/physics/box_mesh_collision.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>

#include <new>

namespace engine {
namespace {

// Extra room on top of the farthest distance at which Bullet's test still makes a contact, so
// that rounding never drops a triangle it would have kept.
constexpr btScalar kSafety = 0.05f;

// Bullet's triangle callback with a plane test in front of it.
class PlaneFilteredTriangleCallback final : public btConvexTriangleCallback {
 public:
  using btConvexTriangleCallback::btConvexTriangleCallback;

  void Prepare(const btTransform& boxInMesh, const btVector3& halfExtents, btScalar reach) {
    boxInMesh_ = boxInMesh;
    halfExtents_ = halfExtents;
    reach_ = reach;
  }

  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    if (BoxTriangleSeparation(boxInMesh_, halfExtents_, triangle) > reach_) return;
    btConvexTriangleCallback::processTriangle(triangle, partId, triangleIndex);
  }

 private:
  btTransform boxInMesh_;
  btVector3 halfExtents_;
  btScalar reach_ = 0.0f;
};

// Bullet's btConvexConcaveCollisionAlgorithm::processCollision, with the filtered callback.
class BoxMeshCollisionAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  BoxMeshCollisionAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                            const btCollisionObjectWrapper* body1, bool swapped)
      : btActivatingCollisionAlgorithm(info, body0, body1), callback_(info.m_dispatcher1, body0, body1, swapped),
        swapped_(swapped) {}

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override {
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* meshWrap = swapped_ ? body0 : body1;
    const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btScalar triangleMargin = mesh->getMargin();
    resultOut->setPersistentManifold(callback_.m_manifoldPtr);
    callback_.setTimeStepAndCounters(triangleMargin, dispatchInfo, boxWrap, meshWrap, resultOut);
    callback_.m_manifoldPtr->setBodies(boxWrap->getCollisionObject(), meshWrap->getCollisionObject());
    // Bullet's convex test makes a contact while the shapes' cores (the box inside its margin, the
    // bare triangle) are closer than both margins twice over, the contact threshold and the
    // closest-point distance; the whole box is larger than its core.
    const btScalar margins = box->getMargin() + triangleMargin;
    const btScalar reach = 2.0f * margins + callback_.m_manifoldPtr->getContactBreakingThreshold() +
                           resultOut->m_closestPointDistanceThreshold + kSafety;
    callback_.Prepare(meshWrap->getWorldTransform().inverse() * boxWrap->getWorldTransform(),
                      box->getHalfExtentsWithMargin(), reach);
    mesh->processAllTriangles(&callback_, callback_.getAabbMin(), callback_.getAabbMax());
    resultOut->refreshContactPoints();
    callback_.clearWrapperData();
  }

  // The world dispatches discretely (its swept-sphere CCD goes through convex sweeps), so this is
  // never asked; "no impact within the step".
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (callback_.m_manifoldPtr != nullptr) manifolds.push_back(callback_.m_manifoldPtr);
  }

 private:
  PlaneFilteredTriangleCallback callback_;
  bool swapped_;
};

template <bool Swapped>
struct CreateBoxMeshCollision final : btCollisionAlgorithmCreateFunc {
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxMeshCollisionAlgorithm));
    return new (memory) BoxMeshCollisionAlgorithm(info, body0, body1, Swapped);
  }
};

}  // namespace

btScalar BoxTriangleSeparation(const btTransform& box, const btVector3& halfExtents, const btVector3* triangle) {
  btVector3 normal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
  const btScalar length = normal.length();
  if (!(length > SIMD_EPSILON)) return 0.0f;
  normal /= length;
  const btMatrix3x3& axes = box.getBasis();
  const btScalar radius = halfExtents.x() * btFabs(normal.dot(axes.getColumn(0))) +
                          halfExtents.y() * btFabs(normal.dot(axes.getColumn(1))) +
                          halfExtents.z() * btFabs(normal.dot(axes.getColumn(2)));
  return btFabs(normal.dot(box.getOrigin() - triangle[0])) - radius;
}

int BoxMeshCollisionAlgorithmSize() { return static_cast<int>(sizeof(BoxMeshCollisionAlgorithm)); }

void RegisterBoxMeshCollision(btCollisionDispatcher& dispatcher) {
  static CreateBoxMeshCollision<false> boxFirst;
  static CreateBoxMeshCollision<true> meshFirst;
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &boxFirst);
  dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &meshFirst);
}

}  // namespace engine
