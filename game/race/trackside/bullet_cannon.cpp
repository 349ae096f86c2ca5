#include "game/race/trackside/bullet_cannon.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "framework/vfx/base_vfx.h"
#include "game/race/trackside/set_piece_template.h"

namespace game {

uint32_t BulletCannon::TargetLayers() {
  static const uint32_t mask = engine::LayerMask::GetMask({"Road", "Car"});
  return mask;
}

void BulletCannon::OnCreate() {
  if (bulletRb == nullptr) bulletRb = GetComponent<engine::Rigidbody>();
  // At 155 m/s a shot crosses 3 m in one physics step: without a swept test it would pass through
  // the road.
  if (bulletRb != nullptr) bulletRb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
}

void BulletCannon::Start() {
  if (!boom.empty()) boomTemplate = LoadSetPieceTemplate(boom, *this);
}

void BulletCannon::FixedUpdate() {
  // A shot whose target went keeps its last course until it bursts or expires.
  if (targetPosition == nullptr || bulletRb == nullptr) return;
  transform().LookAt(*targetPosition);
  bulletRb->SetVelocity(transform().forward() * kSpeed);
}

void BulletCannon::OnCollisionEnter(const engine::Collision& collision) {
  if (!engine::LayerMask::Contains(TargetLayers(), collision.layer())) return;
  if (engine::GameObject* burst = boomTemplate != nullptr
                                      ? boomTemplate->Instantiate(transform().position(), engine::Quaternion::identity, nullptr)
                                      : nullptr) {
    // An effect waits for its play; and a cannon fires all race long, so each burst goes once over.
    if (auto* effect = burst->GetComponent<framework::BaseVFX>()) effect->Play(nullptr);
    engine::Destroy(burst, kBurstLifetime);
  }
  engine::Destroy(&gameObject());
}

}  // namespace game
