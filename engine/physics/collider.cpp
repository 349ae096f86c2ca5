/*
 * Keeps the settings of each collider kind and passes changes on to the physics world. A setter
 * checks its value, stores it and calls Reshape, which takes an enabled collider out of the world
 * and adds it again; a refused value is logged and leaves the old setting in place. Describe hands
 * the current settings over for building the shape. While a collider is disabled, changes are only
 * stored.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

bool Refuse(const Component& component, const char* what) {
  Log::Error(Format("{0} on '{1}': refused {2}", component.TypeName(), component.gameObject().name(), what));
  return false;
}

// The comparison already turns NaN away; isfinite is needed for infinity.
bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }
bool PositiveSize(const Vector3& size) { return Positive(size.x) && Positive(size.y) && Positive(size.z); }
constexpr const char* kRefusedSize = "a size that is not positive and finite";

}  // namespace

// The constructors and destructor are defined here because collider.h only forward-declares
// ColliderState, and unique_ptr needs the full type to delete it.
Collider::Collider() = default;
Collider::Collider(bool isTrigger) : isTrigger_(isTrigger) {}
Collider::~Collider() = default;

void Collider::SetCenter(const Vector3& center) {
  if (!IsFinite(center)) {
    Refuse(*this, "a non-finite center");
    return;
  }
  center_ = center;
  Reshape();
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  Reshape();
}

Rigidbody* Collider::attachedRigidbody() const {
  return state_ != nullptr && state_->body != nullptr ? state_->body->rigidbody : nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() {
  // Without state the world does not hold this collider, so there is nothing to remove.
  if (state_ != nullptr) PhysicsWorld::Current().RemoveCollider(*this);
}

void Collider::Reshape() {
  if (!isActiveAndEnabled()) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.RemoveCollider(*this);
  world.AddCollider(*this);
}

// Logs directly instead of through Refuse, which asks the component for its game object; a
// constructor should not count on being attached to one yet.
BoxCollider::BoxCollider(const Vector3& size, bool isTrigger) : Collider(isTrigger) {
  if (PositiveSize(size))
    size_ = size;
  else
    Log::Error(Format("BoxCollider: refused {0}", kRefusedSize));
}

void BoxCollider::SetSize(const Vector3& size) {
  if (!PositiveSize(size)) {
    Refuse(*this, kRefusedSize);
    return;
  }
  size_ = size;
  Reshape();
}

bool BoxCollider::Describe(Shape& shape) const {
  shape.kind = Shape::Kind::Box;
  shape.size = size_;
  return true;
}

void SphereCollider::SetRadius(float radius) {
  if (!Positive(radius)) {
    Refuse(*this, "a radius that is not positive and finite");
    return;
  }
  radius_ = radius;
  Reshape();
}

bool SphereCollider::Describe(Shape& shape) const {
  shape.kind = Shape::Kind::Sphere;
  shape.radius = radius_;
  return true;
}

void CapsuleCollider::SetRadius(float radius) {
  if (!Positive(radius)) {
    Refuse(*this, "a radius that is not positive and finite");
    return;
  }
  radius_ = radius;
  Reshape();
}

void CapsuleCollider::SetHeight(float height) {
  // Zero is allowed, unlike for a radius, because the end caps alone still make a solid shape.
  if (!std::isfinite(height) || height < 0.0f) {
    Refuse(*this, "a negative or non-finite height");
    return;
  }
  height_ = height;
  Reshape();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Refuse(*this, "an axis other than 0, 1 or 2");
    return;
  }
  direction_ = axis;
  Reshape();
}

bool CapsuleCollider::Describe(Shape& shape) const {
  shape.kind = Shape::Kind::Capsule;
  shape.radius = radius_;
  shape.height = height_;
  shape.direction = direction_;
  return true;
}

void MeshCollider::SetConvex(bool convex) {
  convex_ = convex;
  Reshape();
}

// All checks run before either vector is moved in, so a refused mesh leaves the previous one
// whole. With 4 vertices the valid indices are 0..3, and 7 indices are refused because 7 % 3 is 1.
// Vertices that no triangle uses are checked too.
void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  if (triangles.empty() || triangles.size() % 3 != 0) {
    Refuse(*this, "a mesh with no triangles");
    return;
  }
  for (int index : triangles)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
      Refuse(*this, "a mesh with a vertex index out of range");
      return;
    }
  for (const Vector3& v : vertices)
    if (!IsFinite(v)) {
      Refuse(*this, "a mesh with a non-finite vertex");
      return;
    }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  Reshape();
}

// Being empty means that no mesh has been accepted yet, since SetMesh does not store an empty one.
// The shape gets pointers to this collider's own vectors, so they must not be used after the next
// SetMesh or the collider's end.
bool MeshCollider::Describe(Shape& shape) const {
  if (triangles_.empty()) {
    Log::Error(Format("MeshCollider on '{0}' has no triangles and was refused", gameObject().name()));
    return false;
  }
  shape.kind = convex_ ? Shape::Kind::ConvexMesh : Shape::Kind::TriangleMesh;
  shape.vertices = &vertices_;
  shape.triangles = &triangles_;
  return true;
}

}  // namespace engine
