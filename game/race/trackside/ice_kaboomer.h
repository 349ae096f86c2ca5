#pragma once
// An ice block that a rocket blows apart: it turns loose under an explosion, may show something a
// moment later, and is gone a few seconds after.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace game {

class Ice_Kaboomer final : public engine::Component, public engine::PhysicsListener {
 public:
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Transform> expPos;
  float expF = 500.0f;
  float expRad = 500.0f;
  float upMod = 65.0f;
  engine::Ref<engine::GameObject> delayedObject;
  float delayTime = 2.2f;
  float destroyTimer = 3.0f;
  bool explosionIsTriggered = false;

  void ActivateDelayedObject();

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("expPos", expPos);
    v("expF", expF);
    v("expRad", expRad);
    v("upMod", upMod);
    v("delayedObject", delayedObject);
    v("delayTime", delayTime);
    v("destroyTimer", destroyTimer);
  }

 protected:
  void Start() override;
};

}  // namespace game
