#pragma once
// Builds a set piece's physics from level data: a collider (a box, or a sphere when `radius` is
// set) on the object's own layer, and optionally a body. Set pieces need bodies of every sort: a
// static trigger (a launcher's range), a kinematic solid blown loose later (an ice block), a dynamic
// shot. It must come before the components that take the body when they are created.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

struct SetPieceBodyShape {
  enum class EBody : int { None = 0, Kinematic = 1, Dynamic = 2 };

  engine::Vector3 size = engine::Vector3::one;
  float radius = 0.0f;  // above 0: a sphere of this radius instead of the box
  engine::Vector3 center;
  bool isTrigger = false;
  EBody body = EBody::None;
  float mass = 1.0f;
  bool useGravity = true;
  // Fast shots need a swept test, or they pass through what they should hit.
  bool continuous = false;
  // A dynamic body starts with this speed, m/s in the object's own frame: a part switched on later
  // (a drum thrown by a blast, its debris) is built when it first shows, so it is thrown then.
  engine::Vector3 velocity;

  // Adds the body (if any) and the collider to `object`.
  void Build(engine::GameObject& object) const;
  // `velocity` in world space for a part placed at `placed`.
  engine::Vector3 StartVelocity(const engine::Transform& placed) const;

  template <class V>
  void visit(V& v) {
    v("size", size);
    v("radius", radius);
    v("center", center);
    v("isTrigger", isTrigger);
    v("body", body);
    v("mass", mass);
    v("useGravity", useGravity);
    v("continuous", continuous);
    v("velocity", velocity);
  }
};

class SetPieceBody final : public engine::Component {
 public:
  SetPieceBodyShape shape;

  template <class V>
  void visit(V& v) {
    v("shape", shape);
  }

 protected:
  void OnCreate() override { shape.Build(gameObject()); }
};

}  // namespace game
