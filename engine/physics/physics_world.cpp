/*
 * Runs a Bullet world for an engine and keeps it in step with the scene's transforms. A solid
 * collider below a body becomes a child of that body's compound shape; triggers and static
 * colliders get a collision object of their own, and static solids also enter the tree that ray
 * casts walk. Each fixed step pushes changed transforms into Bullet, simulates once, writes the
 * body poses back and then turns to pairs and events. Bullet places a body at its centre of mass
 * while the scene places it at its origin, so poses cross over through OriginPose and
 * SetOriginPose. The objects of bodies are gathered at the start of a step, and that list stands
 * in for Bullet's walks over the whole world.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/physics/box_mesh_collision.h"
#include "engine/physics/trigger_sphere_box.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Bullet's pools are filled in full when the world is made (4096 of each by default, 4.4 MB).
// A race of 8 cars with every set piece peaks at about 190 contact manifolds and 750 collision
// algorithms; past a pool's end Bullet allocates more, so a crowded world still runs. The
// algorithm pool's elements have room for our own algorithms.
btDefaultCollisionConstructionInfo CollisionConfiguration() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 2048;
  // One pool serves both custom algorithms, so its elements must fit the larger of the two.
  info.m_customCollisionAlgorithmMaxElementSize = std::max(BoxMeshCollisionAlgorithmSize(), TriggerSphereBoxAlgorithmSize());
  return info;
}

struct WorldEntry {
  Engine* engine;
  PhysicsWorld* world;
};
// Holds plain pointers and owns nothing: the PhysicsWorld constructor adds its entry and the
// destructor takes it out.
std::vector<WorldEntry>& Worlds() {
  static std::vector<WorldEntry> worlds;
  return worlds;
}

// An object of its own answers with its collider's layer. A body's compound has no single
// collider, so all its solid parts collide under the layer of the rigidbody's object, whatever
// layers the parts have; ray casts, in contrast, look at each part's own layer.
int LayerOf(const PhysicsOwner& owner) {
  if (owner.collider != nullptr) return owner.collider->collider->gameObject().layer();
  return owner.body->rigidbody->gameObject().layer();
}

// A null body means a static collider, which counts as not dynamic.
bool IsDynamic(const BodyState* body) { return body != nullptr && !body->rigidbody->isKinematic(); }

// The centre passes through the full transform, so scale moves it, but the pose itself holds only
// rotation and position. The size part of the scale is built into the shape by BuildShape.
btTransform ColliderWorldPose(const Collider& collider) {
  const Transform& t = collider.transform();
  return btTransform(ToBullet(t.rotation()), ToBullet(t.TransformPoint(collider.center())));
}

// A mirrored object has negative scale, which would give negative extents and radii; the sign is
// dropped here.
Vector3 AbsScale(const Collider& collider) {
  const Vector3 s = collider.transform().lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Rays reach a ray target's mesh through its inverse pose, made when the target moves rather than
// per ray; a mesh at the world's origin (a level's road) needs none.
void SetRayPose(ColliderState& state) {
  state.worldToLocal = state.object->getWorldTransform().inverse();
  const btMatrix3x3& basis = state.worldToLocal.getBasis();
  const btVector3& origin = state.worldToLocal.getOrigin();
  // Exact comparison is intended: any real offset or turn must go through worldToLocal. A negative
  // zero still compares equal to zero and passes.
  bool identity = origin.x() == 0.0f && origin.y() == 0.0f && origin.z() == 0.0f;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) identity = identity && basis[i][j] == (i == j ? 1.0f : 0.0f);
  state.worldToLocalIsIdentity = identity;
}

}  // namespace

// Decides which objects may touch: the collision matrix, never two parts of one body, never two
// static objects, and kinematic or static solids only against dynamic bodies or triggers.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
 public:
  // Keeps a reference, so changes made by SetLayersCollide apply without touching the filter. The
  // constructor may therefore run before the masks are filled.
  explicit PairFilter(const std::array<uint32_t, 32>& masks) : masks_(masks) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* o0 = static_cast<const PhysicsOwner*>(static_cast<btCollisionObject*>(proxy0->m_clientObject)->getUserPointer());
    const auto* o1 = static_cast<const PhysicsOwner*>(static_cast<btCollisionObject*>(proxy1->m_clientObject)->getUserPointer());
    if (o0 == nullptr || o1 == nullptr) return false;
    if (o0->body == nullptr && o1->body == nullptr) return false;
    // Two static objects, whose bodies are both null, have already been refused, so equality here
    // means two parts of the same body.
    if (o0->body == o1->body) return false;
    // One direction is enough because SetLayersCollide changes the masks of both layers together.
    if ((masks_[LayerOf(*o0)] & (1u << LayerOf(*o1))) == 0) return false;
    const bool trigger = (o0->collider != nullptr && o0->collider->collider->isTrigger()) ||
                         (o1->collider != nullptr && o1->collider->collider->isTrigger());
    // A kinematic platform against a static wall gives false, the same platform against a trigger
    // gives true, and a dynamic body against either gives true.
    return trigger || IsDynamic(o0->body) || IsDynamic(o1->body);
  }

 private:
  const std::array<uint32_t, 32>& masks_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      filter_(std::make_unique<PairFilter>(collisionMasks_)),
      configuration_(CollisionConfiguration()),
      dispatcher_(&configuration_),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration_, bodies_) {
  // Every layer pair starts out allowed, and the loop then clears the ignored ones. This has to
  // come first, since filling afterwards would wipe the exclusions.
  collisionMasks_.fill(0xFFFFFFFFu);
  for (const LayerPair& pair : LayerMask::IgnoredCollisions())
    SetLayersCollide(LayerMask::NameToLayer(pair.first), LayerMask::NameToLayer(pair.second), false);
  broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  RegisterBoxMeshCollision(dispatcher_);
  RegisterTriggerSphereBox(dispatcher_, configuration_);
  world_.setGravity(ToBullet(gravity_));
  world_.setForceUpdateAllAabbs(false);  // sleeping static objects keep their boxes
  broadphase_.m_prediction = 3.0f;       // boxes of moving objects reach three steps ahead: fewer tree updates
  previous_.reserve(1024);
  current_.reserve(1024);
  events_.reserve(1024);
  // The hook captures this world by pointer, so the destructor has to remove it before the world
  // goes away.
  hook_ = engine_.AddHook(FramePhase::PhysicsStep, [this] { Step(); });
  Worlds().push_back({&engine_, this});
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveHook(hook_);
  std::erase_if(Worlds(), [this](const WorldEntry& e) { return e.world == this; });
}

PhysicsWorld& PhysicsWorld::Current() {
  Engine& engine = Engine::Current();
  for (const WorldEntry& entry : Worlds())
    if (entry.engine == &engine) return *entry.world;
  // The constructor registers the world in Worlds(), so the next call for the same engine finds it
  // in the loop above. The engine is handed a share of the ownership, which keeps the returned
  // reference valid.
  auto world = std::make_shared<PhysicsWorld>(engine);
  engine.KeepUntilDestroyed(world);
  return *world;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_.setGravity(ToBullet(gravity));
  // Bodies opt out of the world's gravity in UpdateBodyFlags and carry their own, so each must be
  // told of the change.
  for (BodyState* body : bodies_) UpdateBodyFlags(*body);
}

int PhysicsWorld::solverIterations() const { return const_cast<DynamicsWorld&>(world_).getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int iterations) { world_.getSolverInfo().m_numIterations = iterations; }

void PhysicsWorld::SetLayersCollide(int layer1, int layer2, bool collide) {
  // Both layers must lie in 0 to 31. For layers 8 and 9 the bits are 0x100 and 0x200: mask 8 gains
  // or loses 0x200 and mask 9 gains or loses 0x100. Giving the same layer twice works too.
  const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
  collisionMasks_[layer1] = collide ? collisionMasks_[layer1] | bit2 : collisionMasks_[layer1] & ~bit2;
  collisionMasks_[layer2] = collide ? collisionMasks_[layer2] | bit1 : collisionMasks_[layer2] & ~bit1;
  // Pairs already found were let through by the old matrix: find them again.
  btCollisionObjectArray& objects = world_.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) world_.refreshBroadphaseProxy(objects[i]);
}

// ---------------------------------------------------------------- colliders

BodyState* PhysicsWorld::FindBody(const Collider& collider) const {
  // The search starts at the collider's own object and climbs, so the nearest body wins. A
  // rigidbody without state is passed over, which is how colliders find a body further up while
  // RemoveBody is at work.
  for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent()) {
    Rigidbody* rigidbody = t->gameObject().GetComponent<Rigidbody>();
    if (rigidbody != nullptr && rigidbody->state_ != nullptr) return rigidbody->state_.get();
  }
  return nullptr;
}

// Builds the Bullet shape with the scale already applied. Returns false, leaving no usable shape,
// when the collider cannot be described or a box, sphere or capsule has no size.
bool PhysicsWorld::BuildShape(ColliderState& state) {
  const Collider& collider = *state.collider;
  Collider::Shape shape;
  if (!collider.Describe(shape)) return false;
  const Vector3 scale = AbsScale(collider);
  const float largest = std::max({scale.x, scale.y, scale.z});
  bool empty = false;
  switch (shape.kind) {
    case Collider::Shape::Kind::Box: {
      const Vector3 half = Vector3::Scale(shape.size, scale) * 0.5f;
      // Written as a negated test so that NaN extents are refused along with zero and negative
      // ones.
      empty = !(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f);
      if (!empty) state.shape = std::make_unique<btBoxShape>(ToBullet(half));
      break;
    }
    case Collider::Shape::Kind::Sphere: {
      // A sphere cannot be stretched, so it takes the largest of the three scales.
      const float radius = shape.radius * largest;
      empty = !(radius > 0.0f);
      if (!empty) state.shape = std::make_unique<btSphereShape>(radius);
      break;
    }
    case Collider::Shape::Kind::Capsule: {
      const int axis = shape.direction;
      const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
      const float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
      const float radius = shape.radius * across;
      // Bullet's capsule height leaves out the two caps. At scale 1, height 2 and radius 0.5 give
      // a cylinder of 1; height 0.8 with the same radius would give -0.2 and is held at 0, which
      // leaves a sphere.
      const float cylinder = std::max(0.0f, shape.height * along - 2.0f * radius);
      empty = !(radius > 0.0f);
      if (empty) break;
      if (axis == 0) state.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      else if (axis == 1) state.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      else state.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    }
    case Collider::Shape::Kind::ConvexMesh: {
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false puts off the bounding box update, which then runs once after the last point
      // instead of once per point.
      for (const Vector3& v : *shape.vertices) hull->addPoint(ToBullet(Vector3::Scale(v, scale)), false);
      hull->recalcLocalAabb();
      state.shape = std::move(hull);
      break;
    }
    case Collider::Shape::Kind::TriangleMesh: {
      // Bullet reads vertices and indices in place through the pointers set below, so both arrays
      // live in the state and must not be resized while the mesh shape exists.
      state.meshVertices.clear();
      for (const Vector3& v : *shape.vertices) state.meshVertices.push_back(ToBullet(Vector3::Scale(v, scale)));
      state.meshIndices = *shape.triangles;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(state.meshIndices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(state.meshIndices.data());
      part.m_triangleIndexStride = 3 * sizeof(int);
      part.m_numVertices = static_cast<int>(state.meshVertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(state.meshVertices.data());
      part.m_vertexStride = sizeof(btVector3);
      part.m_vertexType = PHY_FLOAT;
      state.mesh = std::make_unique<btTriangleIndexVertexArray>();
      state.mesh->addIndexedMesh(part, PHY_INTEGER);
      // A tree of plain boxes: a third quicker to build at each level load than the quantized one,
      // and no slower to walk, for about a megabyte more on the largest road.
      state.shape = std::make_unique<btBvhTriangleMeshShape>(state.mesh.get(), false);
      // Built from the scaled vertices, so a ray needs only the rigid worldToLocal pose to enter
      // the grid's space.
      state.rayGrid = std::make_unique<TriangleRayGrid>(state.meshVertices, state.meshIndices);
      break;
    }
  }
  if (empty) {
    Log::Error(Format("{0} on '{1}' has a zero size and was refused", collider.TypeName(), collider.gameObject().name()));
    return false;
  }
  return true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
  auto state = std::make_unique<ColliderState>();
  state->collider = &collider;
  state->transform = &collider.transform();
  // Bullet's user pointers lead to this owner record. The state sits on the heap, so its address
  // survives the move into the collider.
  state->owner.collider = state.get();
  if (!BuildShape(*state)) return;
  collider.state_ = std::move(state);
  Attach(*collider.state_);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (collider.state_ == nullptr) return;
  ColliderState& state = *collider.state_;
  // Exits go out first, while the state still has its body and collision object.
  SendExits(state);
  Detach(state);
  collider.state_.reset();
}

// Joins the collider to the nearest body above it, or makes it static. A solid part of a body gets
// no object of its own; everything else does. The shape must already be built.
void PhysicsWorld::Attach(ColliderState& state) {
  BodyState* body = FindBody(*state.collider);
  state.body = body;
  state.owner.body = body;
  if (body != nullptr && !state.collider->isTrigger()) {
    body->children.push_back(&state);
    // Does nothing while the body is gathering, so a body with many colliders is rebuilt once at
    // the end and not once for each.
    RebuildBodyShape(*body);
    return;
  }
  state.object = std::make_unique<btCollisionObject>();
  // A trigger below a body is kinematic: it follows its transform through SyncOwnObject and the
  // solver never moves it.
  int flags = body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (state.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  state.object->setCollisionFlags(flags);
  state.object->setCollisionShape(state.shape.get());
  // Must be set before the object enters the world, because PairFilter refuses objects that have
  // no owner.
  state.object->setUserPointer(&state.owner);
  // A static object sleeps, as Bullet's static bodies do: the step then skips its box, which only
  // changes when the object follows its transform (SyncOwnObject).
  state.object->setActivationState(body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  state.object->setCompanionId(-2);  // no solver body, as Bullet's island pass marks it
  // Recorded together with the pose, so the next step does not take the new object for a moved
  // one.
  state.syncedMatrix = state.collider->transform().localToWorldMatrix();
  state.syncedChangeCount = state.collider->transform().worldChangeCount();
  state.object->setWorldTransform(ColliderWorldPose(*state.collider));
  world_.addCollisionObject(state.object.get());
  ownObjects_.push_back(&state);
  if (body != nullptr) body->triggers.push_back(&state);
  // Solids of a body are left out: Raycast tests those through the list of bodies.
  if (body == nullptr && !state.collider->isTrigger()) AddRayTarget(state);
}

void PhysicsWorld::Detach(ColliderState& state) {
  // Kept in a local because the link is cleared at once, while the lists of the old body still
  // have to be cleaned below.
  BodyState* body = state.body;
  state.body = nullptr;
  state.owner.body = nullptr;
  if (state.object != nullptr) {
    RemoveRayTarget(state);
    world_.removeCollisionObject(state.object.get());
    state.object.reset();
    std::erase(ownObjects_, &state);
    if (body != nullptr) std::erase(body->triggers, &state);
    return;
  }
  if (body != nullptr) {
    std::erase(body->children, &state);
    // Replaces the compound that still points at this collider's shape, so RemoveCollider can free
    // the shape afterwards.
    RebuildBodyShape(*body);
  }
}

// Called for a transform whose change count moved since the object last followed it. The cached world
// matrix then tells whether the transform moved at all (bit for bit: a spurious difference only costs
// the pose comparison below).
void PhysicsWorld::SyncOwnObject(ColliderState& state) {
  const Transform& transform = *state.transform;
  const Matrix4x4& matrix = transform.localToWorldMatrix();
  // Stored even when the matrix turns out to be unchanged; otherwise the same count would bring
  // the object back here each step.
  state.syncedChangeCount = transform.worldChangeCount();
  if (std::memcmp(&matrix, &state.syncedMatrix, sizeof(Matrix4x4)) == 0) return;
  state.syncedMatrix = matrix;
  const btTransform pose = ColliderWorldPose(*state.collider);
  const btTransform& now = state.object->getWorldTransform();
  if (now.getOrigin() == pose.getOrigin() && now.getRotation() == pose.getRotation()) return;
  state.object->setWorldTransform(pose);
  // A static object sleeps and is not in the awake list, so the step would leave its box at the
  // old place.
  world_.updateSingleAabb(state.object.get());
  UpdateRayTarget(state);
}

void PhysicsWorld::AddRayTarget(ColliderState& state) {
  btVector3 lo, hi;
  state.shape->getAabb(state.object->getWorldTransform(), lo, hi);
  // The leaf carries the state's address, which a ray cast reads back; the leaf must be removed
  // before the state is destroyed.
  state.rayTarget = rayTargets_.insert(btDbvtVolume::FromMM(lo, hi), &state);
  SetRayPose(state);
}

void PhysicsWorld::RemoveRayTarget(ColliderState& state) {
  // Null for triggers and for colliders of a body, which lets Detach call this for any collider
  // with an object.
  if (state.rayTarget == nullptr) return;
  rayTargets_.remove(state.rayTarget);
  state.rayTarget = nullptr;
}

void PhysicsWorld::UpdateRayTarget(ColliderState& state) {
  if (state.rayTarget == nullptr) return;
  btVector3 lo, hi;
  state.shape->getAabb(state.object->getWorldTransform(), lo, hi);
  btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
  rayTargets_.update(state.rayTarget, volume);
  SetRayPose(state);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
  auto state = std::make_unique<BodyState>();
  BodyState& body = *state;
  body.rigidbody = &rigidbody;
  body.owner.body = &body;
  body.compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, body.compound.get());
  body.body = std::make_unique<btRigidBody>(info);
  body.body->setUserPointer(&body.owner);
  body.body->setActivationState(DISABLE_DEACTIVATION);
  const Transform& t = rigidbody.transform();
  // Remembered as already written, so the first BeforeStep does not mistake the starting pose for
  // a teleport.
  body.writtenPosition = t.position();
  body.writtenRotation = t.rotation();
  rigidbody.state_ = std::move(state);
  bodies_.push_back(&body);
  bodyColliderLayersDirty_ = true;
  UpdateBodyFlags(body);
  SetOriginPose(body, body.writtenPosition, body.writtenRotation, true);
  // While a rigidbody has no Bullet body its velocities rest in the component; RemoveBody puts
  // them back there.
  body.body->setLinearVelocity(ToBullet(rigidbody.velocity_));
  body.body->setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
  world_.addRigidBody(body.body.get());
  // Comes last because FindBody recognises the new body only once its state is in place.
  GatherColliders(body);
}

void PhysicsWorld::GatherColliders(BodyState& body) {
  // Colliders and wheels below the body that have no nearer body join it.
  body.gathering = true;
  const GameObject& object = body.rigidbody->gameObject();
  for (Collider* collider : object.GetComponentsInChildren<Collider>())
    if (collider->state_ != nullptr && FindBody(*collider) == &body) {
      // Detaching also rebuilds the body the collider belonged to before, if that is another one.
      // Attach then repeats the search and arrives at this body.
      Detach(*collider->state_);
      Attach(*collider->state_);
    }
  for (WheelCollider* wheel : object.GetComponentsInChildren<WheelCollider>())
    if (wheel->state_ != nullptr) {
      RemoveWheel(*wheel);
      AddWheel(*wheel);
    }
  // Cleared before the rebuild, which would otherwise return at once.
  body.gathering = false;
  RebuildBodyShape(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
  if (rigidbody.state_ == nullptr) return;
  BodyState& body = *rigidbody.state_;
  rigidbody.velocity_ = FromBullet(body.body->getLinearVelocity());
  rigidbody.angularVelocity_ = FromBullet(body.body->getAngularVelocity());
  RemoveVehicle(body);
  world_.removeRigidBody(body.body.get());
  std::erase(bodies_, &body);
  bodyColliderLayersDirty_ = true;
  // Its colliders become static (or join a body further up); its wheels stop.
  std::vector<ColliderState*> colliders = body.children;
  // Solids and triggers are copied into one list of their own, so attaching them again does not
  // depend on the lists of the departing body.
  colliders.insert(colliders.end(), body.triggers.begin(), body.triggers.end());
  for (ColliderState* collider : colliders) {
    if (collider->object != nullptr) {
      world_.removeCollisionObject(collider->object.get());
      collider->object.reset();
      std::erase(ownObjects_, collider);
    }
    collider->body = nullptr;
    collider->owner.body = nullptr;
  }
  for (WheelState* wheel : body.wheels) wheel->body = nullptr;
  // Taking the state out of the rigidbody hides it from FindBody, so Attach looks further up. The
  // local keeps the Bullet body and its compound alive until the colliders have moved on.
  auto owned = std::move(rigidbody.state_);
  for (ColliderState* collider : colliders) Attach(*collider);
}

// Makes a fresh compound from the current children and recentres the body on its centre of mass,
// without moving its origin in the world.
void PhysicsWorld::RebuildBodyShape(BodyState& body) {
  if (body.gathering) return;
  bodyColliderLayersDirty_ = true;
  Rigidbody& rigidbody = *body.rigidbody;
  Vector3 origin;
  Quaternion rotation;
  // Has to be read before centerOfMass changes, because OriginPose works with the centre the
  // current Bullet pose was made with.
  OriginPose(body, origin, rotation);
  const btTransform toOrigin = btTransform(ToBullet(rotation), ToBullet(origin)).inverse();

  std::vector<btTransform>& locals = rebuildLocals_;
  locals.clear();
  locals.reserve(body.children.size());
  // Starts inside out, so the first child sets both corners. Without children it stays that way,
  // which is why the empty case is handled apart below.
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
  for (ColliderState* child : body.children) {
    locals.push_back(toOrigin * ColliderWorldPose(*child->collider));
    btVector3 childLo, childHi;
    child->shape->getAabb(locals.back(), childLo, childHi);
    lo.setMin(childLo);
    hi.setMax(childHi);
  }
  // Without an explicit centre the middle of the children's common box is used, not a mean
  // weighted by volume: parts reaching from x = -1 to x = 3 give x = 1.
  if (rigidbody.hasCenterOfMass_) body.centerOfMass = rigidbody.centerOfMass_;
  else body.centerOfMass = body.children.empty() ? Vector3::zero : FromBullet((lo + hi) * 0.5f);

  auto compound = std::make_unique<btCompoundShape>();
  // Children shift by minus the centre, since Bullet turns a body about its own origin. With the
  // centre at y = 0.5, a child at y = 0.2 ends up at y = -0.3.
  const btTransform fromCenter(btQuaternion::getIdentity(), -ToBullet(body.centerOfMass));
  for (size_t i = 0; i < body.children.size(); ++i) compound->addChildShape(fromCenter * locals[i], body.children[i]->shape.get());

  // Leaving the world drops the pairs and contacts made with the old shape. The body is pointed at
  // the new compound before the old one is freed on the assignment below.
  world_.removeRigidBody(body.body.get());
  body.body->setCollisionShape(compound.get());
  body.compound = std::move(compound);
  UpdateBodyFlags(body);
  // Uses the new centre with the old origin, so the scene object stays where it was although
  // Bullet's pose moves.
  SetOriginPose(body, origin, rotation, true);
  world_.addRigidBody(body.body.get());
  body.wheelsDirty = true;
}

void PhysicsWorld::UpdateBodyFlags(BodyState& body) {
  const Rigidbody& rigidbody = *body.rigidbody;
  btRigidBody& rb = *body.body;
  // Bullet marks a body of mass 0 static; a kinematic one must stay in the moving list.
  int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  btVector3 inertia(0, 0, 0);
  if (rigidbody.isKinematic()) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setMassProps(0.0f, inertia);
  } else {
    // An empty compound has no extent to derive inertia from; the mass on each axis keeps the body
    // able to turn in a finite way.
    if (body.children.empty()) inertia.setValue(rigidbody.mass(), rigidbody.mass(), rigidbody.mass());
    else body.compound->calculateLocalInertia(rigidbody.mass(), inertia);
    rb.setMassProps(rigidbody.mass(), inertia);
  }
  // Must follow setMassProps, which marks a body of mass 0 static; the flags worked out above
  // overwrite that.
  rb.setCollisionFlags(flags);
  rb.updateInertiaTensor();
  // Stops Bullet from replacing the body's own gravity when it is added to the world again, so
  // useGravity holds.
  rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb.setGravity(rigidbody.useGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0));
  rb.setDamping(0.0f, 0.0f);  // our drag is applied after the step
  if (rigidbody.collisionDetectionMode() != CollisionDetectionMode::Discrete && !body.children.empty()) {
    btVector3 lo, hi;
    body.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const float smallest = std::min({size.x(), size.y(), size.z()});
    // Bullet sweeps a body that moves further than the threshold in a step. For a box of 2 by 1 by
    // 0.4 the threshold is 0.2 and the swept sphere's radius 0.08, small enough to stay inside the
    // shape.
    rb.setCcdMotionThreshold(0.5f * smallest);
    rb.setCcdSweptSphereRadius(0.2f * smallest);
  } else {
    // A threshold of zero turns sweeping off.
    rb.setCcdMotionThreshold(0.0f);
  }
}

void PhysicsWorld::OriginPose(const BodyState& body, Vector3& position, Quaternion& rotation) const {
  const btTransform& pose = body.body->getWorldTransform();
  rotation = FromBullet(pose.getRotation());
  // Undoes the offset of SetOriginPose: with the centre at y = 0.5, no rotation and Bullet's pose
  // at y = 1.5, the origin is at y = 1.
  position = FromBullet(pose.getOrigin()) - rotation * body.centerOfMass;
}

void PhysicsWorld::SetOriginPose(BodyState& body, const Vector3& position, const Quaternion& rotation, bool teleport) {
  const btTransform pose(ToBullet(rotation), ToBullet(position + rotation * body.centerOfMass));
  body.body->setWorldTransform(pose);
  body.poseSet = true;
  // Bullet derives a kinematic body's velocity from the gap between this pose and the world pose.
  // A teleport closes the gap, so the jump does not count as speed.
  if (teleport) body.body->setInterpolationWorldTransform(pose);
  // A body outside the world has no broadphase entry yet; it gets its box when it is added.
  if (body.body->getBroadphaseHandle() != nullptr) world_.updateSingleAabb(body.body.get());
}

// ---------------------------------------------------------------- the step

AwakeObjects::AwakeObjects(const std::vector<BodyState*>& bodies) : bodies_(bodies) { objects_.reserve(64); }

// Lists each body and its triggers by world index, the order in which Bullet's own loops would
// meet them. The pointers hold only while no object is added or removed, so the list is made anew
// for each step.
void AwakeObjects::Gather() {
  objects_.clear();
  for (const BodyState* body : bodies_) {
    objects_.push_back(body->body.get());
    for (const ColliderState* trigger : body->triggers) objects_.push_back(trigger->object.get());
  }
  // Almost in order already, so an insertion sort.
  for (size_t i = 1; i < objects_.size(); ++i) {
    btCollisionObject* object = objects_[i];
    size_t j = i;
    // For indices 5, 9, 7 the 9 moves one place up and 7 lands between them.
    for (; j > 0 && objects_[j - 1]->getWorldArrayIndex() > object->getWorldArrayIndex(); --j) objects_[j] = objects_[j - 1];
    objects_[j] = object;
  }
}

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  int index = 0;
  for (btCollisionObject* object : awake_.objects()) {
    // Only dynamic objects get a number, counted from 0 without gaps, as the union-find is sized
    // by that count. Static objects outside the list keep the marks given in Attach.
    if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
    object->setCompanionId(-1);
    object->setHitFraction(1.0f);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

void IslandManager::storeIslandActivationState(btCollisionWorld*) {
  // Counts in the same order as updateActivationState, so each index meets the element it was
  // given there; the list must not change in between.
  int index = 0;
  for (btCollisionObject* object : awake_.objects()) {
    if (!object->isStaticOrKinematicObject()) {
      object->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();  // where buildIslands finds it
      object->setCompanionId(-1);
      ++index;
    } else {
      object->setIslandTag(-1);
      object->setCompanionId(-2);
    }
  }
}

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* configuration, const std::vector<BodyState*>& bodies)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), bodies_(bodies), awake_(bodies), islands_(awake_) {
  // The base class has made its own island manager in aligned memory, hence the explicit
  // destructor call and the matching free. Ownership is then switched off, or the base destructor
  // would free a member of this object.
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  m_ownsIslandManager = false;
}

int DynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
  // Comes before the base step, which calls back into the overrides below and the island manager,
  // and these read the list.
  awake_.Gather();
  return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
}

void DynamicsWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (btCollisionObject* object : awake_.objects())
    if (object->isActive()) updateSingleAabb(object);
}

void DynamicsWorld::saveKinematicState(btScalar step) {
  for (BodyState* body : bodies_) {
    btRigidBody& rigidbody = *body->body;
    // Only rigid bodies need this: it gives a moved kinematic body the velocity that contacts then
    // see.
    if (rigidbody.getActivationState() != ISLAND_SLEEPING && rigidbody.isKinematicObject()) rigidbody.saveKinematicState(step);
  }
}

void PhysicsWorld::BeforeStep(BodyState& body, float step) {
  const Transform& t = body.rigidbody->transform();
  const Vector3 position = t.position();
  const Quaternion rotation = t.rotation();
  // Compared with what AfterStep read back, so a difference means that something else has set the
  // transform since.
  const bool moved = position != body.writtenPosition || rotation != body.writtenRotation;
  if (moved) SetOriginPose(body, position, rotation, true);  // the transform was set: a teleport
  if (body.hasPendingPosition || body.hasPendingRotation) {
    Vector3 p;
    Quaternion r;
    // Fills in whichever half was not requested. Running after the teleport check, a pending move
    // starts from the new pose and wins over it.
    OriginPose(body, p, r);
    if (body.hasPendingPosition) p = body.pendingPosition;
    if (body.hasPendingRotation) r = body.pendingRotation;
    // A kinematic body is not teleported, so Bullet sees the motion: 0.1 m in a step of 0.02 s
    // counts as 5 m/s and pushes what it touches. A dynamic one is simply placed.
    SetOriginPose(body, p, r, !body.rigidbody->isKinematic());
    body.hasPendingPosition = body.hasPendingRotation = false;
  }
  // Settings and wheel forces below work on the vehicle, so it is rebuilt first.
  if (body.wheelsDirty) BuildVehicle(body);
  if (body.vehicle == nullptr) return;
  ApplyWheelSettings(body, step);
  if (!body.rigidbody->isKinematic()) body.vehicle->updateVehicle(step);
}

void PhysicsWorld::AfterStep(BodyState& body, float step) {
  Rigidbody& rigidbody = *body.rigidbody;
  if (!rigidbody.isKinematic()) {
    btRigidBody& rb = *body.body;
    // Dividing keeps the factor between 0 and 1 for any drag of zero or more, so drag slows a body
    // but cannot reverse it. Drag 0.5 at a step of 0.02 gives 1 / 1.01, about 0.99.
    rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + rigidbody.drag() * step)));
    rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + rigidbody.angularDrag() * step)));
  } else if (body.vehicle != nullptr) {
    body.vehicle->FindGround();  // a kinematic chassis takes no wheel forces
  } else if (!body.poseSet) {
    // A kinematic body nobody moved (a parked set piece, an obstacle waiting for a car): its
    // transform already holds what writing the same pose again would give, and its triggers stay.
    return;
  }
  // Cleared once the pose is about to be written, so a kinematic body without a vehicle can skip
  // the next step if nobody moves it.
  body.poseSet = false;
  Vector3 position;
  Quaternion rotation;
  OriginPose(body, position, rotation);
  Transform& t = rigidbody.transform();
  t.SetPositionAndRotation(position, rotation);
  // Read back instead of copied, since going through a parent's space may round the values, and
  // BeforeStep would take the difference for a teleport.
  body.writtenPosition = t.position();
  body.writtenRotation = t.rotation();
}

void PhysicsWorld::Step() {
  const float step = engine_.time().fixedDeltaTime;
  // Also catches NaN, and a zero step while time stands still.
  if (!(step > 0.0f)) return;
  for (BodyState* body : bodies_) BeforeStep(*body, step);
  // Hundreds of still wall triggers: their transforms' change counts skip them at a glance.
  for (ColliderState* state : ownObjects_)
    if (state->transform->worldChangeCount() != state->syncedChangeCount) SyncOwnObject(*state);
  // With zero substeps allowed Bullet takes one step of exactly this length and keeps no leftover
  // time.
  world_.stepSimulation(step, 0, step);
  for (BodyState* body : bodies_) AfterStep(*body, step);
  // Pairs and events come after the poses are written back, so callbacks find the transforms where
  // the step left them.
  CollectPairs();
  MakeEvents();
  Dispatch();
}

}  // namespace engine
