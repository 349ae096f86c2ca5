#pragma once
// A box of vectors between two corners, picked or blended component by component.
#include "engine/math/vector3.h"

namespace framework {

class Vector3Range {
 public:
  engine::Vector3 min;
  engine::Vector3 max;

  Vector3Range() = default;
  Vector3Range(engine::Vector3 min, engine::Vector3 max) : min(min), max(max) {}

  // Each component drawn on its own between the matching ends (both included).
  engine::Vector3 Random() const;
  engine::Vector3 Lerp(float t) const { return engine::Vector3::Lerp(min, max, t); }
  engine::Vector3 LerpUnclamped(float t) const { return engine::Vector3::LerpUnclamped(min, max, t); }

  template <class V>
  void visit(V& v) {
    v("min", min);
    v("max", max);
  }
};

}  // namespace framework
