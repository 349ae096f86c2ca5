#pragma once
// Drives its object along a traffic route at a fixed speed on the Physics layer, offset in the
// route's frame, and stops, loops or turns back at the ends. It stops for good once its vehicle
// was knocked loose (its body no longer kinematic) or its route is gone.
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "framework/events/game_event.h"
#include "framework/update/updatable.h"
#include "game/race/traffic/traffic_route.h"

namespace game {

class TrafficRouteFollower final : public engine::Component, public framework::ListedUpdatable {
 public:
  enum class EDirection : int { Forward = 1, Backward = -1 };
  enum class EWrapMode : int { Default = 0, Loop = 1, PingPong = 2 };

  engine::Ref<TrafficRoute> targetTrafficRoute;
  // x along the route's right, y along its normal, z along its direction.
  engine::Vector3 offset;
  bool useRigidbody = true;
  bool m_runOnLevelStart = false;
  framework::GameEvent<> RouteEnded;

  float CurrentDistance() const { return m_CurrentDistance; }
  void SetCurrentDistance(float distance) { m_CurrentDistance = distance > 0.0f ? distance : 0.0f; }
  float FollowSpeed() const { return m_FollowSpeed; }
  void SetFollowSpeed(float speed) { m_FollowSpeed = speed > 0.0f ? speed : 0.0f; }
  EDirection Direction() const { return m_Direction; }
  void SetDirection(EDirection direction) { m_Direction = direction; }
  EWrapMode WrapMode() const { return m_WrapMode; }

  std::pair<engine::Vector3, engine::Quaternion> CalculatePositionRotation() const;

  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("targetTrafficRoute", targetTrafficRoute);
    v("offset", offset);
    v("m_CurrentDistance", m_CurrentDistance);
    v("m_FollowSpeed", m_FollowSpeed);
    v("m_Direction", m_Direction);
    v("m_WrapMode", m_WrapMode);
    v("useRigidbody", useRigidbody);
    v("m_runOnLevelStart", m_runOnLevelStart);
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnRaceStarted();
  void OnLevelCleared();
  void Unsubscribe();
  void EndDefault();
  void EndLoop();
  void EndPingPong();

  float m_CurrentDistance = 0.0f;
  float m_FollowSpeed = 1.0f;
  EDirection m_Direction = EDirection::Forward;
  EWrapMode m_WrapMode = EWrapMode::Default;
  engine::Ref<engine::Rigidbody> m_Rigidbody;
  void (TrafficRouteFollower::*WrapModeHandling)() = &TrafficRouteFollower::EndDefault;
};

}  // namespace game
