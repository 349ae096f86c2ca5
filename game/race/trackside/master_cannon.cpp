/*
 * Aims in Update and fires from a repeating timer. Update turns isFireOn on or off by distance; a
 * StartFire tick only reads the flag, so the timer keeps running while the aim point is out of
 * range.
 */
#include "game/race/trackside/master_cannon.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "game/race/trackside/bullet_cannon.h"
#include "game/race/trackside/set_piece_pools.h"

namespace game {

void MasterCannon::Start() {
  hasBulletPool = SetPiecePools::HasPool(bullet, *this);
  if (fireRatePublic <= 0.0f) {
    engine::Log::Error(engine::Format("MasterCannon \"{0}\": fire rate {1} s is not above 0; it does not fire.", name(),
                                      fireRatePublic));
    return;
  }
  InvokeRepeating("StartFire", 0.0f, fireRatePublic);
}

void MasterCannon::Update() {
  if (aimPosition == nullptr) {
    StopFiring();
    return;
  }
  if (cannonLook == nullptr) return;
  cannonLook->LookAt(*aimPosition);
  if (engine::Vector3::Distance(cannonLook->position(), aimPosition->position()) <= fireDistance) {
    isFireOn = true;
  } else {
    isFireOn = false;
    if (dotAnim != nullptr) dotAnim->Pause();
  }
}

void MasterCannon::StopFiring() {
  isFireOn = false;
  if (dotAnim != nullptr) dotAnim->Pause();
  CancelInvoke("StartFire");
  SetEnabled(false);
}

void MasterCannon::StartFire() {
  if (!isFireOn) return;
  if (aimPosition == nullptr) {
    StopFiring();
    return;
  }
  if (dotAnim != nullptr) dotAnim->Play();
  if (fireSplash != nullptr) fireSplash->Play();
  // The effects above still play when no shot can be taken.
  if (!hasBulletPool || spawnBullet == nullptr) return;
  PooledSetPiece* shot = SetPiecePools::Take(bullet);
  if (shot == nullptr) return;
  ++shotsFired;
  // The target is set before Unpark enables the bullet's parts, so they start with it.
  if (auto* bulletCannon = shot->GetComponentInChildren<BulletCannon>(true)) bulletCannon->targetPosition = aimPosition;
  shot->Unpark(spawnBullet->position(), engine::Quaternion::identity);
  // Must follow Unpark: Retire ignores a parked copy, and Unpark cancels a pending Park.
  shot->Retire(kBulletLifetime);
}

}  // namespace game
