#pragma once
// Colliders: a shape on the object (scaled by its world scale when the shape is built), placed at
// `center` in the object's space. Under a Rigidbody (on this object or a parent) a collider is part
// of that body; otherwise it is static. A trigger reports overlaps and never pushes.
// The layer is the object's layer; a layer change counts for pairs that start after it.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class Rigidbody;
struct ColliderState;

class Collider : public Component {
 public:
  ~Collider() override;

  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  // The body this collider belongs to, or null when static (or not enabled).
  Rigidbody* attachedRigidbody() const;

  // What the world builds a shape from.
  struct Shape {
    enum class Kind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh } kind = Kind::Box;
    Vector3 size;       // box
    float radius = 0;   // sphere, capsule
    float height = 0;   // capsule, ends included
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;
    const std::vector<int>* triangles = nullptr;
  };
  // False, with the error logged, when the shape cannot be built.
  virtual bool Describe(Shape& shape) const = 0;

 protected:
  Collider();
  explicit Collider(bool isTrigger);
  void OnEnable() override;
  void OnDisable() override;
  // Rebuilds the shape after a setting changed (while enabled).
  void Reshape();

 private:
  friend class PhysicsWorld;
  Vector3 center_;
  bool isTrigger_ = false;
  std::unique_ptr<ColliderState> state_;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  // Made with its size and kind, so a box added to an active object builds its shape once instead of
  // once more for each setter. A refused size (as SetSize refuses it) keeps the default.
  BoxCollider(const Vector3& size, bool isTrigger);
  const Vector3& size() const { return size_; }
  // Every side must be positive and finite; other sizes are refused with an error.
  void SetSize(const Vector3& size);
  bool Describe(Shape& shape) const override;

 private:
  Vector3 size_ = Vector3::one;
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  bool Describe(Shape& shape) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);  // shorter than 2 × radius makes a sphere
  int direction() const { return direction_; }
  void SetDirection(int axis);   // 0 x, 1 y, 2 z
  bool Describe(Shape& shape) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A convex hull of the vertices, or (not convex) the triangle mesh itself: the road. A triangle
// mesh suits static colliders only. Triangles are index triples, clockwise seen from the front.
class MeshCollider final : public Collider {
 public:
  bool convex() const { return convex_; }
  void SetConvex(bool convex);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }
  // A mesh with no triangle, or with an index out of range, is refused with an error.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  bool Describe(Shape& shape) const override;

 private:
  bool convex_ = false;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
};

}  // namespace engine
