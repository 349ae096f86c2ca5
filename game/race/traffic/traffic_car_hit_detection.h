#pragma once
// On a traffic vehicle's trigger: whatever the collision matrix lets into it (the cars, not the road,
// the walls or other traffic) knocks the vehicle loose: its body turns dynamic, its follower stops
// and two impulses push it away from what hit it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "game/race/traffic/traffic_route_follower.h"

namespace game {

class TrafficCarHitDetection final : public engine::Component, public engine::PhysicsListener {
 public:
  float pushForce = 15.0f;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  // In the vehicle's own frame.
  engine::Vector3 additionalLocalForceVector;
  engine::Ref<TrafficRouteFollower> trafficRouteFollower;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("pushForce", pushForce);
    v("m_Rigidbody", m_Rigidbody);
    v("additionalLocalForceVector", additionalLocalForceVector);
    v("trafficRouteFollower", trafficRouteFollower);
  }

 protected:
  // With no body named, the vehicle's own (the trigger sits on it or on a child of it).
  void OnCreate() override;
};

// The traffic and track-side types that level templates place.
void RegisterTrafficComponents();

}  // namespace game
