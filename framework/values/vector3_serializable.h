#pragma once
// Three floats stored as {"x","y","z"}, convertible to and from the engine's vector.
#include "engine/math/vector3.h"

namespace framework {

struct Vector3Serializable {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3Serializable() = default;
  Vector3Serializable(float x, float y, float z) : x(x), y(y), z(z) {}
  Vector3Serializable(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT(google-explicit-constructor)
  operator engine::Vector3() const { return {x, y, z}; }                // NOLINT(google-explicit-constructor)

  template <class V>
  void visit(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
};

}  // namespace framework
