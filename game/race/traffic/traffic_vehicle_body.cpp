/*
 * Builds the whole setup in one pass when the component is created: the body and solid box on the
 * vehicle, then the trigger child. The hit detection on that child is handed the body, the
 * follower and the push strengths, so it has no lookups to make for them.
 */
#include "game/race/traffic/traffic_vehicle_body.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/race/traffic/traffic_car_hit_detection.h"
#include "game/race/traffic/traffic_route_follower.h"

namespace game {

void TrafficVehicleBody::OnCreate() {
  engine::GameObject& vehicle = gameObject();
  vehicle.SetLayer(engine::LayerMask::NameToLayer("Traffic"));
  auto* body = vehicle.AddComponent<engine::Rigidbody>();
  body->SetMass(mass);
  body->SetIsKinematic(true);  // driven by its follower until a car knocks it loose
  // Half the height up, so the box's bottom lies on the origin: a height of 1.5 gives a centre at
  // 0.75 and a span from 0 to 1.5.
  const engine::Vector3 centre{0.0f, size.y * 0.5f, 0.0f};
  auto* box = vehicle.AddComponent<engine::BoxCollider>(size, false);
  box->SetCenter(centre);

  engine::GameObject* trigger = engine::GameObject::Create("HitTrigger", &vehicle.transform());
  trigger->SetLayer(engine::LayerMask::NameToLayer("TrafficTrigger"));
  // Doubled because a box size spans both sides: a margin of 0.25 turns 2.0 x 1.5 x 4.5 into 2.5 x
  // 2.0 x 5.0.
  const engine::Vector3 margin{triggerMargin * 2.0f, triggerMargin * 2.0f, triggerMargin * 2.0f};
  trigger->AddComponent<engine::BoxCollider>(size + margin, true)->SetCenter(centre);
  auto* hit = trigger->AddComponent<TrafficCarHitDetection>();
  hit->m_Rigidbody = body;
  hit->trafficRouteFollower = vehicle.GetComponent<TrafficRouteFollower>();
  // Mass times speed is an impulse, so the speed gained doesn't depend on the mass: 1200 x 4 gives
  // 4800.
  hit->pushForce = mass * pushSpeed;
  hit->additionalLocalForceVector = {0.0f, mass * liftSpeed, 0.0f};
}

}  // namespace game
