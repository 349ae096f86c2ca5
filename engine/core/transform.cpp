/*
 * Keeps a tree of local poses and derives world poses from it on demand. The setters write local
 * values and call MarkDirty, which flags the subtree; localToWorldMatrix later rebuilds and caches
 * what is read. World setters first convert their argument into the parent's space and then go
 * through the local setters. Both ends of a link, parent_ and the parent's children_, have to
 * change together, which SetParent and DetachFromParent take care of.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Reading the parent's matrix cleans the parent first, so a clean transform has clean
    // ancestors. The early return in MarkDirty depends on that.
    localToWorld_ = parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

void Transform::MarkDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty already
  dirty_ = true;
  ++worldChangeCount_;  // a clean matrix was read since the last count, so a reader sees the change
  for (Transform* child : children_) child->MarkDirty();
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  // Elements 12 to 14 hold the translation of the matrix.
  return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(const Vector3& position) {
  SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
  Quaternion result = localRotation_;
  // Each ancestor is multiplied on the left, so a child c under p under g gives g * p * c. Scale
  // plays no part, unlike in the matrix.
  for (const Transform* p = parent_; p != nullptr; p = p->parent_) result = p->localRotation_ * result;
  return result;
}

void Transform::SetRotation(const Quaternion& rotation) {
  // Undoes the parent's world rotation, so that parent rotation times the stored local one gives
  // the requested rotation again.
  SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
  Vector3 scale = localScale_;
  // A product per axis that ignores the rotations between levels: a local x scale of 2 under a
  // parent of 3 gives 6.
  for (const Transform* p = parent_; p != nullptr; p = p->parent_) scale = Vector3::Scale(scale, p->localScale_);
  return scale;
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Normalizing here keeps rounding errors from piling up when rotations are multiplied again and
  // again, as Rotate does.
  localRotation_ = rotation.Normalized();
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  localRotation_ = rotation.Normalized();
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
  return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  // TransformDirection rotates without scaling, so the distance moved is in world units even under
  // a scaled parent.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
  Quaternion delta = Quaternion::Euler(eulerAngles);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 direction = worldPoint - position();
  // A target at this very position gives no direction to look in, so the rotation stays as it is.
  if (direction.Normalized() == Vector3::zero) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Only unlinks. The cached matrix is not marked dirty here; SetParent does that once the new link
// is in place.
void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf is true for the object itself, so this also refuses making a transform its own
  // parent. A cycle would make the loops that walk up parent_ run forever.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("SetParent refused: the new parent is a child of the object.");
    return;
  }
  // The world pose has to be read before the link changes, as these calls walk the old parent
  // chain.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(this);
  // Clearing the flag first makes MarkDirty run in full even if the transform was dirty already,
  // so worldChangeCount moves on for the new parent.
  dirty_ = false;
  MarkDirty();
  if (worldPositionStays) {
    Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::one;
    // A parent scale of 0 cannot be divided out, so that axis takes the world scale unchanged.
    // Otherwise a world scale of 6 under a parent of 3 is stored as 2.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    // Written without MarkDirty, because the transform is still dirty from the call above and
    // nothing since has read its matrix.
    localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
    SetRotation(worldRotation);
    SetPosition(worldPosition);
  }
  GameObject& object = gameObject();
  // Without a new parent the object stays in the scene it has.
  if (parent != nullptr) object.SetSceneRecursive(parent->gameObject().scene());
  object.UpdateActiveInHierarchy();
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ == nullptr) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  // Taken out first, so index counts positions in the list without this transform. With siblings
  // a, b, c, moving a to 2 leaves b, c and inserts at the end: b, c, a.
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The full count is one past the last valid position once this transform is taken out;
  // SetSiblingIndex clamps it to the end.
  if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Descends one path part per round and takes the first live child of that name, without going
// back: if two children are called a, only the first is searched for "a/b". A trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (!child->gameObject().destroyed() && child->gameObject().name() == part) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // current is still this only when the path was empty, which counts as not found.
  return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace engine
