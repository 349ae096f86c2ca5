/*
 * Advances a distance along the route and turns it into a pose, once per Physics update.
 * UpdateObject adds the signed step, asks CalculatePositionRotation for the pose, writes it to the
 * body or the transform, and then runs the wrap handler picked in OnCreate. The handler comes
 * last, so a distance it corrects shows in the next update's pose. Being enabled is the on/off
 * switch: OnEnable joins the update layer and OnDisable leaves it.
 */
#include "game/race/traffic/traffic_route_follower.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/update/update_layer_extensions.h"
#include "game/data/events/event_manager.h"

namespace game {

// The body and the wrap handler are looked up once, here. A body added later is not noticed, and
// the object would then be moved through its transform.
void TrafficRouteFollower::OnCreate() {
  if (useRigidbody) m_Rigidbody = GetComponent<engine::Rigidbody>();
  switch (m_WrapMode) {
    case EWrapMode::Loop: WrapModeHandling = &TrafficRouteFollower::EndLoop; break;
    case EWrapMode::PingPong: WrapModeHandling = &TrafficRouteFollower::EndPingPong; break;
    case EWrapMode::Default: WrapModeHandling = &TrafficRouteFollower::EndDefault; break;
  }
  // Waits disabled for the race to start. A level cleared before that drops both subscriptions, so
  // the follower stays off.
  if (m_runOnLevelStart) {
    SetEnabled(false);
    EventManager& events = EventManager::Instance();
    events.LevelCleared.Subscribe({this, &TrafficRouteFollower::OnLevelCleared});
    events.RaceStarted.Subscribe({this, &TrafficRouteFollower::OnRaceStarted});
  }
}

void TrafficRouteFollower::OnEnable() { framework::AddToUpdate(*this, framework::EUpdateLayer::Physics); }

void TrafficRouteFollower::OnDisable() { framework::RemoveFromUpdate(*this, framework::EUpdateLayer::Physics); }

void TrafficRouteFollower::OnDestroy() { Unsubscribe(); }

void TrafficRouteFollower::OnRaceStarted() {
  SetEnabled(true);
  // Dropped after the first start, so that a later race start can't re-enable a follower that has
  // already stopped.
  EventManager::Instance().RaceStarted.Unsubscribe({this, &TrafficRouteFollower::OnRaceStarted});
}

void TrafficRouteFollower::OnLevelCleared() { Unsubscribe(); }

// Runs on level clear and again on destroy. The flag check mirrors OnCreate, which subscribes only
// when the flag is set.
void TrafficRouteFollower::Unsubscribe() {
  if (!m_runOnLevelStart) return;
  EventManager& events = EventManager::Instance();
  events.LevelCleared.Unsubscribe({this, &TrafficRouteFollower::OnLevelCleared});
  events.RaceStarted.Unsubscribe({this, &TrafficRouteFollower::OnRaceStarted});
}

// Needs a route with at least two points: the route and its neighbouring points are dereferenced
// unchecked. UpdateObject tests this first, and any other caller must do the same.
std::pair<engine::Vector3, engine::Quaternion> TrafficRouteFollower::CalculatePositionRotation() const {
  const TrafficRoute& route = *targetTrafficRoute;
  int index = 0;
  float t = 0.0f;
  const RoadSlicePoint point = route.EvaluateRoadSlicePointByDistance(m_CurrentDistance, index, t);
  const engine::Vector3 normal = point.normal;
  const int count = route.TrafficRoutePointsCount();
  engine::Vector3 direction;
  // Blending needs a following point that has a step of its own, which the last point lacks. With
  // 5 points, indices 0 to 2 blend, index 3 uses its own direction and index 4 takes that of point
  // 3.
  if (index < count - 2) {
    direction = TrafficRoutePoint::LerpDirection(*route.GetTrafficRoutePointByIndex(index),
                                                 *route.GetTrafficRoutePointByIndex(index + 1), t);
  } else {
    direction = route.GetTrafficRoutePointByIndex(index == count - 1 ? index - 1 : index)->DirectionToNextPoint();
  }
  // The cross product gives the route's right: normal (0,1,0) and direction (0,0,1) give (1,0,0).
  // It is normalized because a blend of two differing unit directions is shorter than 1.
  const engine::Vector3 position = point.position + normal * offset.y +
                                   engine::Vector3::Cross(normal, direction).Normalized() * offset.x +
                                   direction * offset.z;
  // The enum's values, 1 and -1, serve as the sign. Only the facing is reversed; the offset keeps
  // the route's forward frame, so a vehicle driving backward stays on the same side of the road.
  const float sign = static_cast<float>(static_cast<int>(m_Direction));
  return {position, engine::Quaternion::LookRotation(direction * sign, normal)};
}

void TrafficRouteFollower::UpdateObject(float deltaTime) {
  // A body that is no longer kinematic belongs to the physics, so the follower stops before it can
  // overwrite that motion.
  if (useRigidbody && m_Rigidbody != nullptr && !m_Rigidbody->isKinematic()) {
    SetEnabled(false);
    return;
  }
  // A route that went with its level, or one that was never drivable, moves nothing.
  if (targetTrafficRoute == nullptr || !targetTrafficRoute->IsDrivable()) {
    SetEnabled(false);
    return;
  }
  // At speed 10 and a step of 0.02 s, a distance of 50 becomes 50.2 forward or 49.8 backward.
  m_CurrentDistance += m_FollowSpeed * deltaTime * static_cast<float>(static_cast<int>(m_Direction));
  const auto [position, rotation] = CalculatePositionRotation();
  if (useRigidbody && m_Rigidbody != nullptr) {
    m_Rigidbody->MovePosition(position);
    m_Rigidbody->MoveRotation(rotation);
  } else {
    transform().SetPositionAndRotation(position, rotation);
  }
  (this->*WrapModeHandling)();
}

// Both ends count as finished, whatever the direction: driving backward from distance 0 ends on
// the first update.
void TrafficRouteFollower::EndDefault() {
  if (m_CurrentDistance < targetTrafficRoute->TrafficRouteFullLength() && m_CurrentDistance > 0.0f) return;
  SetEnabled(false);
  RouteEnded.Invoke();
}

void TrafficRouteFollower::EndLoop() {
  const float length = targetTrafficRoute->TrafficRouteFullLength();
  if (m_CurrentDistance <= 0.0f) {
    m_CurrentDistance = length;
  } else if (m_CurrentDistance >= length) {
    m_CurrentDistance = 0.0f;
  } else {
    return;
  }
  RouteEnded.Invoke();
}

void TrafficRouteFollower::EndPingPong() {
  const float length = targetTrafficRoute->TrafficRouteFullLength();
  if (m_CurrentDistance <= 0.0f) {
    m_CurrentDistance = 0.0f;
  } else if (m_CurrentDistance >= length) {
    m_CurrentDistance = length;
  } else {
    return;
  }
  m_Direction = m_Direction == EDirection::Forward ? EDirection::Backward : EDirection::Forward;
  RouteEnded.Invoke();
}

}  // namespace game
