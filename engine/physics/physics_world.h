#pragma once
// Internal to engine/physics (included by its .cpp files only): the Bullet world behind the
// components, one per running Engine, stepped by the engine's physics hook.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/triangle_ray_grid.h"
#include "engine/physics/wheel_collider.h"

namespace engine {

struct BodyState;
struct ColliderState;

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quaternion& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// What a Bullet object's user pointer names: a collider's own object (static or trigger) or a body.
struct PhysicsOwner {
  ColliderState* collider = nullptr;
  BodyState* body = nullptr;  // for a trigger on a body: that body
};

// The components of one object that implement PhysicsListener, in component order, so that the
// trigger stays of every step need no cast per component. Room for a few, made with the state: a
// first contact mid-race allocates nothing; an object with more listeners is walked each time.
struct ListenerCache {
  static constexpr int kCapacity = 8;
  int objectId = 0;  // instance ids are never reused, unlike addresses
  uint32_t componentsChangeCount = 0;
  size_t size = 0;  // the object's component count then
  int count = -1;   // listeners kept; -1: not gathered, or too many to keep
  std::array<size_t, kCapacity> indices{};
  std::array<PhysicsListener*, kCapacity> listeners{};
};

struct ColliderState {
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's object's, looked at every step
  std::unique_ptr<btCollisionShape> shape;
  std::vector<btVector3> meshVertices;  // a triangle mesh's data, referenced by `mesh`
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<TriangleRayGrid> rayGrid;  // a triangle mesh's triangles for rays
  std::unique_ptr<btCollisionObject> object;  // static or trigger colliders: their own object
  BodyState* body = nullptr;
  PhysicsOwner owner;
  btDbvtNode* rayTarget = nullptr;  // a solid static collider's leaf in the ray tree
  btTransform worldToLocal;         // a ray target's inverse pose, made when it moves, not per ray
  bool worldToLocalIsIdentity = false;
  Matrix4x4 syncedMatrix;           // the transform's world matrix when the object last followed it
  std::array<ListenerCache, 2> listeners;  // of the collider's object and of its body's object
  uint32_t syncedChangeCount = 0;   // the transform's worldChangeCount() then
};

struct WheelState {
  WheelCollider* wheel = nullptr;
  BodyState* body = nullptr;
  int index = -1;  // in the body's vehicle
  Ref<Collider> ground;
};

class PhysicsWorld;

// The wheel rays of a body's raycast vehicle, through our own ray test: the body's collision mask,
// with the body itself and triggers skipped.
class VehicleRaycaster final : public btVehicleRaycaster {
 public:
  VehicleRaycaster(const PhysicsWorld& world, BodyState& body) : world_(world), body_(body) {}
  // Bullet's interface; our vehicle casts its wheels through Cast, with the wheel known.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;
  // The ray of `wheel` (null: none of the body's), which keeps the collider it stands on.
  void* Cast(const btVector3& from, const btVector3& to, WheelState* wheel, btVehicleRaycasterResult& result) const;

 private:
  const PhysicsWorld& world_;
  BodyState& body_;
};

// Bullet's raycast vehicle with its update done here in Bullet's order and arithmetic, the wheel
// rays cast straight through our raycaster with their wheel known, and without what Bullet does
// twice per wheel (the wheel's world axes before its ray) or looks up per ray (the fixed ground).
// The wheel's frame is not turned by its roll (wheel_frame.h).
class RaycastVehicle final : public btRaycastVehicle {
 public:
  RaycastVehicle(const btVehicleTuning& tuning, BodyState& body, VehicleRaycaster& raycaster);
  void updateVehicle(btScalar step) override;
  // Every wheel's axes and its ray: where the ground is, with no force applied (also for a
  // kinematic chassis, whose wheels still find the ground).
  void FindGround();

 private:
  void CastWheelRay(int index);

  BodyState& body_;
  VehicleRaycaster& raycaster_;
  btRigidBody* ground_;  // Bullet's fixed body, which the friction pushes against
};

struct BodyState {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderState*> children;  // compound child order
  std::vector<ColliderState*> triggers;
  std::vector<WheelState*> wheels;
  std::unique_ptr<VehicleRaycaster> raycaster;
  std::unique_ptr<RaycastVehicle> vehicle;
  bool wheelsDirty = false;
  bool gathering = false;  // colliders are being gathered: rebuild once at the end
  Vector3 centerOfMass;    // in the origin's space
  bool hasPendingPosition = false, hasPendingRotation = false;
  Vector3 pendingPosition;
  Quaternion pendingRotation;
  Vector3 writtenPosition;  // the transform's pose when the body last wrote or read it
  Quaternion writtenRotation;
  bool poseSet = true;  // Bullet's pose was set since the body last wrote it to the transform
  PhysicsOwner owner;
  uint32_t colliderLayers = 0;  // of its solid colliders, gathered with the world's union of them
};

// The objects that can be awake (the bodies and the triggers they carry) in the world's order. The
// others are static colliders, which sleep, which Bullet never wakes (only a forced activation would)
// and whose island fields keep what Bullet's island pass gives them (no island, no solver body).
class AwakeObjects {
 public:
  explicit AwakeObjects(const std::vector<BodyState*>& bodies);
  // Gathered when a step starts (the bodies may have changed since the last); the step adds none.
  void Gather();
  const std::vector<btCollisionObject*>& objects() const { return objects_; }

 private:
  const std::vector<BodyState*>& bodies_;
  std::vector<btCollisionObject*> objects_;  // kept for its room: a step allocates nothing
};

// Bullet's island pass over the awake objects alone, the same steps in the same order.
class IslandManager final : public btSimulationIslandManager {
 public:
  explicit IslandManager(const AwakeObjects& awake) : awake_(awake) {}
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
  void storeIslandActivationState(btCollisionWorld* world) override;

 private:
  const AwakeObjects& awake_;
};

// Bullet's world with its per-step walks over every object (hundreds of wall triggers) limited to
// the objects they can act on: box refresh and islands over the awake objects, kinematic velocities
// over the bodies (the only rigid bodies). The same objects are met in the same order.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration, const std::vector<BodyState*>& bodies);
  int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
  void updateAabbs() override;
  void saveKinematicState(btScalar step) override;

 private:
  const std::vector<BodyState*>& bodies_;
  AwakeObjects awake_;
  IslandManager islands_;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world, made on first use and kept until that engine is destroyed.
  static PhysicsWorld& Current();

  Vector3 gravity() const { return gravity_; }
  void SetGravity(const Vector3& gravity);
  int solverIterations() const;
  void SetSolverIterations(int iterations);
  void SetLayersCollide(int layer1, int layer2, bool collide);
  uint32_t collisionMask(int layer) const { return collisionMasks_[layer]; }

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  void GatherColliders(BodyState& body);
  void RebuildBodyShape(BodyState& body);
  void UpdateBodyFlags(BodyState& body);  // kinematic flag, gravity, CCD
  void AddWheel(WheelCollider& wheel);
  void RemoveWheel(WheelCollider& wheel);

  // Pose of a body's origin, from Bullet.
  void OriginPose(const BodyState& body, Vector3& position, Quaternion& rotation) const;
  // `teleport` also moves the step's start pose, so a kinematic body gets no velocity from it.
  void SetOriginPose(BodyState& body, const Vector3& position, const Quaternion& rotation, bool teleport);

  // Closest hit from `from` to `to`; `ignore` is a body whose colliders are skipped.
  bool Raycast(const btVector3& from, const btVector3& to, uint32_t mask, const BodyState* ignore, RaycastHit* hit) const;

  void GetWheelPose(const WheelState& wheel, Vector3& position, Quaternion& rotation) const;

  void Step();

 private:
  class PairFilter;
  struct Pair {
    int idA = 0, idB = 0;  // instance ids, idA < idB
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    std::array<ContactPoint, Collision::kMaxContacts> contacts{};  // normals from b towards a
    int contactCount = 0;
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind;
    Ref<Collider> a, b;
    std::array<ContactPoint, Collision::kMaxContacts> contacts{};
    int contactCount = 0;
  };

  BodyState* FindBody(const Collider& collider) const;
  bool BuildShape(ColliderState& state);
  void Attach(ColliderState& state);
  void Detach(ColliderState& state);
  void SyncOwnObject(ColliderState& state);
  // Rays test the solid static colliders through a tree of their own and the bodies one by one,
  // so the many triggers in the broadphase cost them nothing.
  void AddRayTarget(ColliderState& state);
  void RemoveRayTarget(ColliderState& state);
  void UpdateRayTarget(ColliderState& state);
  void BeforeStep(BodyState& body, float step);
  void AfterStep(BodyState& body, float step);
  void BuildVehicle(BodyState& body);
  void ApplyWheelSettings(BodyState& body, float step);
  void RemoveVehicle(BodyState& body);

  // Trigger and collision pairs.
  Collider* ChildCollider(const btCollisionObject* object, int index, ColliderState** state) const;
  void CollectPairs();
  void MakeEvents();
  void Dispatch();
  void SendExits(ColliderState& state);
  void Deliver(Collider& self, Collider& other, EventKind kind, const Event* event, bool selfIsA);
  // Brings the cache up to date with the object's components; false when they do not fit in it.
  static bool Gather(ListenerCache& cache, const GameObject& object);

  Engine& engine_;
  Engine::HookToken hook_ = 0;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, 32> collisionMasks_;
  std::unique_ptr<PairFilter> filter_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::vector<BodyState*> bodies_;  // before world_, which reads it
  DynamicsWorld world_;

  std::vector<ColliderState*> ownObjects_;  // static and trigger colliders
  btDbvt rayTargets_;                       // solid static colliders, for rays
  mutable btAlignedObjectArray<const btDbvtNode*> rayStack_;
  // RebuildBodyShape's room for the children's poses, kept so that a body turned dynamic mid-race
  // (a traffic vehicle that was hit) allocates nothing.
  std::vector<btTransform> rebuildLocals_;
  // The layers of the bodies' solid colliders, so a ray on other layers (the road) skips the bodies.
  // Gathered again when bodies or their colliders change, or any object's layer did.
  uint32_t BodyColliderLayers() const;
  mutable uint32_t bodyColliderLayers_ = 0;
  mutable bool bodyColliderLayersDirty_ = true;
  mutable uint64_t bodyColliderLayersStamp_ = 0;  // LayerChangeCount() when last gathered
  std::vector<Pair> previous_, current_;
  std::vector<Event> events_;
};

}  // namespace engine
