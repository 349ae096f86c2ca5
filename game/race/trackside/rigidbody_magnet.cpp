#include "game/race/trackside/rigidbody_magnet.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/tween_animation_component.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/race/trackside/pooled_set_piece.h"

namespace game {
namespace {

// Only the player's car is tagged: every racing car is told apart by its layers, or an opponent
// driving through the field would be caught and destroyed.
bool IsCar(const engine::GameObject& object) {
  static const uint32_t cars = engine::LayerMask::GetMask({"Car", "CarTrigger"});
  return engine::LayerMask::Contains(cars, object.layer());
}

}  // namespace

void SC_RigidbodyMagnet::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Player") || IsCar(object)) return;
  if (engine::Rigidbody* body = other.attachedRigidbody()) {
    // The spin moves race objects, so it draws from the race's stream.
    rX = engine::Random::Range(-kMaxSpin, kMaxSpin);
    rY = engine::Random::Range(-kMaxSpin, kMaxSpin);
    m_EulerAngleVelocity = {rX, kYawSpin, rY};
    RetireSetPieceObject(body->gameObject(), kCaughtLifetime);
    if (ifKinematic && body->isKinematic()) body->SetIsKinematic(false);
    // The bodies gone since make room for the new one.
    std::erase_if(caughtRigidbodies, [](const engine::Ref<engine::Rigidbody>& caught) { return caught == nullptr; });
    if (std::find(caughtRigidbodies.begin(), caughtRigidbodies.end(), body) == caughtRigidbodies.end()) {
      caughtRigidbodies.emplace_back(body);
      ++caughtCount;
    }
  }
  if (DesableAnimator) {
    if (auto* tween = object.GetComponent<engine::TweenAnimationComponent>()) engine::Destroy(tween);
    if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(false);
  }
}

void SC_RigidbodyMagnet::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player") || IsCar(other.gameObject())) return;
  if (engine::Rigidbody* body = other.attachedRigidbody())
    std::erase_if(caughtRigidbodies, [body](const engine::Ref<engine::Rigidbody>& caught) { return caught == body; });
}

void SC_RigidbodyMagnet::FixedUpdate() {
  const float step = engine::Time::fixedDeltaTime();
  const engine::Vector3 centre = transform().position();
  const engine::Quaternion spin = engine::Quaternion::Euler(m_EulerAngleVelocity * step);
  for (const engine::Ref<engine::Rigidbody>& body : caughtRigidbodies) {
    if (body == nullptr) continue;
    body->MoveRotation(body->rotation() * spin);
    body->SetVelocity((centre - (body->position() + body->centerOfMass())) * magnetForce * step);
  }
}

}  // namespace game
