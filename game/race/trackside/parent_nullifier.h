#pragma once
// Debris: leaves its parent when it starts, is optionally thrown down, and is gone 25 s later.
#include "engine/core/component.h"

namespace game {

class Parent_Nullifier final : public engine::Component {
 public:
  static constexpr float kThrowSpeed = 25.0f;  // m/s, down its own up axis
  static constexpr float kLifetime = 25.0f;

  bool AddImpulse = false;

  template <class V>
  void visit(V& v) {
    v("AddImpulse", AddImpulse);
  }

 protected:
  void Start() override;
};

}  // namespace game
