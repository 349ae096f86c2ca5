// Ray and line casts: the closest hit on a non-trigger collider of the mask, skipping colliders
// that contain the start point and, on triangle meshes, faces seen from behind.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/core/layer_changes.h"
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
  // A body other than the ignored one with a collider in the mask (they are checked one by one on
  // a hit). Its layers as gathered by BodyColliderLayers, which the caller has just brought up to date.
  bool Wants(const BodyState& body) const { return &body != ignore_ && (body.colliderLayers & mask_) != 0; }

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
    Take(*state, *result.m_collisionObject,
         normalInWorldSpace ? result.m_hitNormalLocal
                            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal,
         result.m_hitFraction);
    return result.m_hitFraction;
  }

  // The closest hit so far, on `state` (of `object`), already checked against the mask.
  void Take(const ColliderState& state, const btCollisionObject& object, const btVector3& normalWorld, btScalar fraction) {
    m_closestHitFraction = fraction;
    m_collisionObject = &object;
    m_hitNormalWorld = normalWorld;
    m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
    collider_ = &state;
  }

  const ColliderState* collider() const { return collider_; }

 private:
  // An object's layer is always one of the 32.
  bool InMask(const Collider& collider) const { return (mask_ >> collider.gameObject().layer() & 1u) != 0; }

  uint32_t mask_;
  const BodyState* ignore_;
  const ColliderState* collider_ = nullptr;
};

// The solid static colliders whose boxes the ray crosses. A triangle mesh answers from its ray grid,
// its hit taken as Bullet reports a mesh hit (the normal turned into world space).
class StaticRayTargets final : public btDbvt::ICollide {
 public:
  StaticRayTargets(const btVector3& from, const btVector3& to, ClosestRay& ray) : from_(from), to_(to), ray_(ray) {}

  void Process(const btDbvtNode* leaf) override {
    const auto* state = static_cast<const ColliderState*>(leaf->data);
    if (ray_.m_closestHitFraction == 0.0f || !ray_.Wants(*state)) return;
    const btCollisionObject* object = state->object.get();
    if (state->rayGrid != nullptr) {
      // Without a turn into the mesh's space at the origin the grid sees the same numbers: at most
      // the sign of a zero differs, which changes none of its tests, fractions or normals.
      const btTransform& toLocal = state->worldToLocal;
      const bool local = state->worldToLocalIsIdentity;
      btScalar fraction = ray_.m_closestHitFraction;
      btVector3 normal;
      if (!state->rayGrid->Cast(local ? from_ : toLocal * from_, local ? to_ : toLocal * to_, fraction, normal)) return;
      ray_.Take(*state, *object, object->getWorldTransform().getBasis() * normal, fraction);  // a mesh: no inside to start in
      return;
    }
    const btTransform fromPose(btQuaternion::getIdentity(), from_), toPose(btQuaternion::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                    object->getWorldTransform(), ray_);
  }

 private:
  const btVector3& from_;
  const btVector3& to_;
  ClosestRay& ray_;
};

// The ray's closest hit, if any, written out for the caller.
bool FillHit(const ClosestRay& ray, btScalar length, RaycastHit* hit) {
  if (ray.collider() == nullptr) return false;
  if (hit != nullptr) {
    hit->point = FromBullet(ray.m_hitPointWorld);
    hit->normal = FromBullet(ray.m_hitNormalWorld.normalized());
    hit->distance = ray.m_closestHitFraction * length;
    hit->collider = ray.collider()->collider;
    hit->rigidbody = hit->collider->attachedRigidbody();
  }
  return true;
}

}  // namespace

// Bullet's rayTest walks every broadphase proxy, the many triggers of a track included, which rays
// never hit. Here the solid static colliders come from a tree of their own and the few bodies are
// tested one by one against their boxes: the same closest hit for less.
bool PhysicsWorld::Raycast(const btVector3& from, const btVector3& to, uint32_t mask, const BodyState* ignore,
                           RaycastHit* hit) const {
  ClosestRay ray(from, to, mask, ignore);
  btVector3 direction = to - from;
  const btScalar length = direction.length();
  if (rayTargets_.m_root != nullptr) {
    if (length > 0.0f) direction /= length;
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
      inverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
      signs[i] = inverse[i] < 0.0f;
    }
    StaticRayTargets statics(from, to, ray);
    const btDbvtNode* root = rayTargets_.m_root;
    if (root->isleaf()) {
      // A level's road alone: the tree's own box test without its walk.
      const btVector3 bounds[2] = {root->volume.Mins(), root->volume.Maxs()};
      btScalar enter = 1.0f;
      if (btRayAabb2(from, inverse, signs, bounds, enter, 0.0f, length)) statics.Process(root);
    } else {
      const btVector3 noExtent(0.0f, 0.0f, 0.0f);
      rayTargets_.rayTestInternal(root, from, to, inverse, signs, length, noExtent, noExtent, rayStack_, statics);
    }
  }

  // The cheap tests first: no body at all on the mask's layers, then the ignored body and bodies
  // with no collider of the mask need no box (BodyColliderLayers also brings each body's up to date).
  if ((mask & BodyColliderLayers()) == 0) return FillHit(ray, length, hit);
  btVector3 rayMin = from, rayMax = from;
  rayMin.setMin(to);
  rayMax.setMax(to);
  for (const BodyState* body : bodies_) {
    if (!ray.Wants(*body)) continue;
    const btCollisionObject* object = body->body.get();
    const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (proxy == nullptr || !TestAabbAgainstAabb2(rayMin, rayMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    btScalar hitLambda = 1.0f;
    btVector3 normal;
    if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, hitLambda, normal)) continue;
    const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(object), object->getCollisionShape(),
                                    object->getWorldTransform(), ray);
    if (ray.m_closestHitFraction == 0.0f) break;  // nothing can be nearer
  }
  return FillHit(ray, length, hit);
}

uint32_t PhysicsWorld::BodyColliderLayers() const {
  if (!bodyColliderLayersDirty_ && bodyColliderLayersStamp_ == LayerChangeCount()) return bodyColliderLayers_;
  uint32_t layers = 0;
  for (BodyState* body : bodies_) {
    body->colliderLayers = 0;
    for (const ColliderState* child : body->children) body->colliderLayers |= 1u << child->collider->gameObject().layer();
    layers |= body->colliderLayers;
  }
  bodyColliderLayers_ = layers;
  bodyColliderLayersDirty_ = false;
  bodyColliderLayersStamp_ = LayerChangeCount();
  return layers;
}

}  // namespace engine
