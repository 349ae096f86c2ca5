#pragma once
// Single-purpose components that level and screen templates place.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "framework/events/game_event.h"

namespace framework {

// Puts a renderer (its own when none is set) on a sorting layer and order when created.
class SetRendererLayerAndOrder : public engine::Component {
 public:
  std::string sortingLayer;
  int orderInLayer = 0;
  engine::Ref<engine::Renderer> m_Renderer;

  template <class V>
  void visit(V& v) {
    v("sortingLayer", sortingLayer);
    v("orderInLayer", orderInLayer);
    v("m_Renderer", m_Renderer);
  }

 protected:
  void OnCreate() override;
};

class TriggerEnterEventResender : public engine::Component, public engine::PhysicsListener {
 public:
  GameEvent<> EnteredTrigger;
  void OnTriggerEnter(engine::Collider& other) override;
};

// Deactivates whatever enters its trigger.
class DisableOnTriggerEnter : public engine::Component, public engine::PhysicsListener {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Destroys its object `Timer` seconds of game time after it is created.
class AutoDestroyer : public engine::Component {
 public:
  float Timer = 1.0f;
  void Delete();

  template <class V>
  void visit(V& v) {
    v("Timer", Timer);
  }

 protected:
  void OnCreate() override;
};

// Turns a body about its own axes at `speed` degrees per second per unit of `axis`.
class RigidbodyRotation : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  engine::Vector3 axis;
  float speed = 0.0f;

  template <class V>
  void visit(V& v) {
    v("m_Rigidbody", m_Rigidbody);
    v("axis", axis);
    v("speed", speed);
  }

 protected:
  void FixedUpdate() override;
};

// Makes these components known to templates; called once at start-up.
void RegisterSmallComponents();

}  // namespace framework
