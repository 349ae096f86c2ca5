#include "game/race/trackside/bullet_cannon.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "framework/vfx/vfx_manager.h"
#include "game/race/trackside/pooled_set_piece.h"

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
  if (framework::VFXManager* effects = framework::VFXManager::Instance(); effects != nullptr && !boom.empty())
    effects->Preload(boom, kBurstsReady);
}

void BulletCannon::FixedUpdate() {
  // A shot whose target went keeps its last course until it bursts or expires.
  if (targetPosition == nullptr || bulletRb == nullptr) return;
  transform().LookAt(*targetPosition);
  bulletRb->SetVelocity(transform().forward() * kSpeed);
}

void BulletCannon::OnCollisionEnter(const engine::Collision& collision) {
  if (!engine::LayerMask::Contains(TargetLayers(), collision.layer())) return;
  if (framework::VFXManager* effects = framework::VFXManager::Instance(); effects != nullptr && !boom.empty())
    effects->PlayEffect(boom, transform().position(), engine::Quaternion::identity);
  RetireSetPieceObject(gameObject());
}

}  // namespace game
