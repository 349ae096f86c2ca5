// Ray and line casts: the closest hit on a non-trigger collider of the mask, skipping colliders
// that contain the start point and, on triangle meshes, faces seen from behind.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

class ClosestRay final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestRay(const btVector3& from, const btVector3& to, uint32_t mask, const BodyState* ignore)
      : ClosestRayResultCallback(from, to), mask_(mask), ignore_(ignore) {
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  // A solid static collider in the mask.
  bool Wants(const ColliderState& state) const {
    return !state.collider->isTrigger() && InMask(*state.collider);
  }
  // A body other than the ignored one with a collider in the mask (they are checked one by one on a hit).
  bool Wants(const BodyState& body) const {
    if (&body == ignore_) return false;
    for (const ColliderState* child : body.children)
      if (InMask(*child->collider)) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const auto* owner = static_cast<const PhysicsOwner*>(result.m_collisionObject->getUserPointer());
    const btCollisionShape* shape = nullptr;
    btTransform pose = result.m_collisionObject->getWorldTransform();
    ColliderState* state = owner->collider;
    if (state != nullptr) {
      shape = state->shape.get();
    } else {
      const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
      if (child < 0 || child >= static_cast<int>(owner->body->children.size())) return m_closestHitFraction;
      state = owner->body->children[static_cast<size_t>(child)];
      shape = state->shape.get();
      pose = pose * owner->body->compound->getChildTransform(child);
    }
    if (!InMask(*state->collider)) return m_closestHitFraction;
    if (shape->isConvex()) {
      btGjkEpaSolver2::sResults distance;
      if (btGjkEpaSolver2::SignedDistance(m_rayFromWorld, 0.0f, static_cast<const btConvexShape*>(shape), pose, distance) < 0.0f)
        return m_closestHitFraction;  // the ray starts inside
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    m_hitNormalWorld = normalInWorldSpace ? result.m_hitNormalLocal
                                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, result.m_hitFraction);
    collider_ = state;
    return result.m_hitFraction;
  }

  ColliderState* collider() const { return collider_; }

 private:
  bool InMask(const Collider& collider) const { return LayerMask::Contains(mask_, collider.gameObject().layer()); }

  uint32_t mask_;
  const BodyState* ignore_;
  ColliderState* collider_ = nullptr;
};

// A triangle mesh's triangles from its ray grid, tested by Bullet's own triangle test and reported
// as Bullet reports a mesh hit (the normal turned into world space).
class MeshRay final : public btTriangleRaycastCallback {
 public:
  MeshRay(const btVector3& from, const btVector3& to, ClosestRay& ray, const btCollisionObject& object)
      : btTriangleRaycastCallback(from, to, ray.m_flags), ray_(ray), object_(object) {
    m_hitFraction = ray.m_closestHitFraction;
  }

  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
    btCollisionWorld::LocalShapeInfo shape;
    shape.m_shapePart = partId;
    shape.m_triangleIndex = triangleIndex;
    btCollisionWorld::LocalRayResult result(&object_, &shape, object_.getWorldTransform().getBasis() * hitNormalLocal,
                                            hitFraction);
    return ray_.addSingleResult(result, true);
  }

 private:
  ClosestRay& ray_;
  const btCollisionObject& object_;
};

// The solid static colliders whose boxes the ray crosses.
class StaticRayTargets final : public btDbvt::ICollide {
 public:
  StaticRayTargets(const btTransform& from, const btTransform& to, ClosestRay& ray) : from_(from), to_(to), ray_(ray) {}

  void Process(const btDbvtNode* leaf) override {
    const auto* state = static_cast<const ColliderState*>(leaf->data);
    if (ray_.m_closestHitFraction == 0.0f || !ray_.Wants(*state)) return;
    const btCollisionObject* object = state->object.get();
    if (state->rayGrid != nullptr) {
      const btTransform toLocal = object->getWorldTransform().inverse();
      MeshRay mesh(toLocal * from_.getOrigin(), toLocal * to_.getOrigin(), ray_, *object);
      state->rayGrid->Cast(mesh.m_from, mesh.m_to, mesh);
      return;
    }
    btCollisionWorld::rayTestSingle(from_, to_, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                    object->getWorldTransform(), ray_);
  }

 private:
  const btTransform& from_;
  const btTransform& to_;
  ClosestRay& ray_;
};

}  // namespace

// Bullet's rayTest walks every broadphase proxy, the many triggers of a track included, which rays
// never hit. Here the solid static colliders come from a tree of their own and the few bodies are
// tested one by one against their boxes: the same closest hit for less.
bool PhysicsWorld::Raycast(const btVector3& from, const btVector3& to, uint32_t mask, const BodyState* ignore,
                           RaycastHit* hit) const {
  ClosestRay ray(from, to, mask, ignore);
  const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);

  btVector3 direction = to - from;
  const btScalar length = direction.length();
  if (length > 0.0f) direction /= length;
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
    signs[i] = inverse[i] < 0.0f;
  }
  StaticRayTargets statics(fromPose, toPose, ray);
  const btVector3 noExtent(0.0f, 0.0f, 0.0f);
  rayTargets_.rayTestInternal(rayTargets_.m_root, from, to, inverse, signs, length, noExtent, noExtent, rayStack_, statics);

  btVector3 rayMin = from, rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  for (const BodyState* body : bodies_) {
    if (ray.m_closestHitFraction == 0.0f) break;
    const btCollisionObject* object = body->body.get();
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (proxy == nullptr || !TestAabbAgainstAabb2(rayMin, rayMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    btScalar hitLambda = 1.0f;
    btVector3 normal;
    if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, hitLambda, normal) || !ray.Wants(*body)) continue;
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                    object->getWorldTransform(), ray);
  }
  if (ray.collider() == nullptr) return false;
  if (hit != nullptr) {
    hit->point = FromBullet(ray.m_hitPointWorld);
    hit->normal = FromBullet(ray.m_hitNormalWorld.normalized());
    hit->distance = ray.m_closestHitFraction * (to - from).length();
    hit->collider = ray.collider()->collider;
    hit->rigidbody = hit->collider->attachedRigidbody();
  }
  return true;
}

}  // namespace engine
