#pragma once
// A trigger that switches objects on and off as something (with a tag, or the player's car)
// drives in.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace game {

class ToggleObjectsByOnTriggerEnterEvent final : public engine::Component, public engine::PhysicsListener {
 public:
  std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
  std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
  std::string otherColliderTagNameFilter;
  bool enableOnlyIfActivatedByPlayer = false;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("objectsToEnable", objectsToEnable);
    v("objectsToDisable", objectsToDisable);
    v("otherColliderTagNameFilter", otherColliderTagNameFilter);
    v("enableOnlyIfActivatedByPlayer", enableOnlyIfActivatedByPlayer);
  }
};

}  // namespace game
