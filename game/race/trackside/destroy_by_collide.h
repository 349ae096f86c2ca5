#pragma once
// Destroys itself (or what hit it) a moment after a collision with a tagged object, unless another
// collision came in between. A copy from the level's pools goes back to its pool instead.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace game {

class Destroy_by_Collide final : public engine::Component, public engine::PhysicsListener {
 public:
  bool Collide = false;
  std::string collider_tagname;
  float Delay = 1.0f;
  bool destroySelf = true;
  std::vector<engine::Ref<engine::GameObject>> collisionObjects;

  // Registered by name for the delayed call.
  void Destroy();

  void OnCollisionEnter(const engine::Collision& collision) override;

  template <class V>
  void visit(V& v) {
    v("collider_tagname", collider_tagname);
    v("Delay", Delay);
    v("destroySelf", destroySelf);
  }
};

}  // namespace game
