/*
 * Flies one rocket from launch to burst. LaunchRocket stores the target and schedules RocketFly by
 * name; RocketFly frees the rocket from its launcher and sets Launched, without which LateUpdate
 * does nothing. A lost target or a touch of the named obstacle ends in Explode.
 */
#include "game/race/trackside/rocket_control.h"

#include "game/race/trackside/pooled_set_piece.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"

namespace game {

void RocketControl::LaunchRocket(engine::Transform& RocketTarget) {
  Target = &RocketTarget;
  Invoke("RocketFly", kLaunchDelay);
}

void RocketControl::RocketFly() {
  if (TrailObject != nullptr) TrailObject->SetActive(true);
  transform().SetParent(nullptr);
  Launched = true;
}

void RocketControl::LateUpdate() {
  if (!Launched) return;
  // Its target went (with its object): it bursts where it is rather than fly on blind.
  if (Target == nullptr) {
    Explode();
    return;
  }
  const engine::Vector3 target = Target->position();
  transform().SetPosition(engine::Vector3::MoveTowards(transform().position(), target + engine::Vector3::up * HeightProjection,
                                                       Speed * engine::Time::deltaTime()));
  transform().LookAt(target);
  // From the default 15 this takes 59 frames to reach 0.25, where the test fails and the height
  // stays.
  if (HeightProjection >= 0.5f) HeightProjection -= 0.25f;
}

void RocketControl::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().name() != obstacleName) return;
  engine::Log::Info("ItHappened2");
  Explode();
}

void RocketControl::Explode() {
  if (ExplodeFX != nullptr) {
    // Unparented first, or the effect would be parked or destroyed along with the rocket.
    ExplodeFX->transform().SetParent(nullptr);
    ExplodeFX->gameObject().SetActive(true);
    ExplodeFX->Play();
  }
  RetireSetPieceObject(gameObject());
}

}  // namespace game
