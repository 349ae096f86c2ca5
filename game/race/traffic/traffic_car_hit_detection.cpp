/*
 * Knocks a traffic vehicle off its route when something enters its trigger, and registers the
 * traffic component types. OnCreate settles which body is pushed; without one, OnTriggerEnter does
 * nothing. Each further entry pushes the vehicle again.
 */
#include "game/race/traffic/traffic_car_hit_detection.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/resources/template_fields.h"
#include "game/race/traffic/traffic_vehicle_body.h"

namespace game {

void TrafficCarHitDetection::OnCreate() {
  if (m_Rigidbody == nullptr) m_Rigidbody = GetComponentInParent<engine::Rigidbody>();
}

void TrafficCarHitDetection::OnTriggerEnter(engine::Collider& other) {
  if (m_Rigidbody == nullptr) return;
  // Comes before the impulses, because forces do not move a kinematic body.
  m_Rigidbody->SetIsKinematic(false);
  if (trafficRouteFollower != nullptr) trafficRouteFollower->SetEnabled(false);
  const engine::Vector3 away = (m_Rigidbody->transform().position() - other.transform().position()).Normalized();
  // An impulse changes speed by force over mass: the default 15 gives a 3 kg body 5 m/s.
  m_Rigidbody->AddForce(away * pushForce, engine::ForceMode::Impulse);
  m_Rigidbody->AddRelativeForce(additionalLocalForceVector, engine::ForceMode::Impulse);
}

void RegisterTrafficComponents() {
  engine::RegisterTemplateComponent<TrafficRoute>("TrafficRoute");
  engine::RegisterTemplateComponent<TrafficRouteFollower>("TrafficRouteFollower");
  engine::RegisterTemplateComponent<TrafficCarHitDetection>("TrafficCarHitDetection");
  engine::RegisterTemplateComponent<TrafficVehicleBody>("TrafficVehicleBody");
}

}  // namespace game
