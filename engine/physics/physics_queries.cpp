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

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const PhysicsOwner*>(object->getUserPointer());
    if (owner == nullptr || (ignore_ != nullptr && owner->body == ignore_)) return false;
    if (owner->collider != nullptr) return !owner->collider->collider->isTrigger() && InMask(*owner->collider->collider);
    return true;  // a body's colliders are checked one by one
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

}  // namespace

bool PhysicsWorld::Raycast(const btVector3& from, const btVector3& to, uint32_t mask, const BodyState* ignore,
                           RaycastHit* hit) const {
  ClosestRay ray(from, to, mask, ignore);
  world_.rayTest(from, to, ray);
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
