/*
 * Fires from OnTriggerStay, which the engine repeats while a collider stays inside. A shot turns
 * Cooldown on until Reload clears it half a second later, points AimAtEnemy at the target for
 * LateUpdate to follow, and spends one charge. The last charge sets Deactivated, which blocks
 * further shots, and books Death.
 */
#include "game/race/trackside/penetrator_master.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/physics/collider.h"

namespace game {

void PenetratorMaster::Start() {
  if (HoldersBody != nullptr) DefaultVector = HoldersBody->transform().rotation();
}

void PenetratorMaster::LateUpdate() {
  if (HoldersBody != nullptr && AimAtEnemy != nullptr) HoldersBody->transform().LookAt(*AimAtEnemy);
}

bool PenetratorMaster::ChargesMatchRockets() {
  if (Charges > 0 && static_cast<size_t>(Charges) <= Rocket.size()) return true;
  // OnTriggerStay asks again and again, so the message goes out once.
  if (!chargesMismatchLogged) {
    chargesMismatchLogged = true;
    engine::Log::Error(engine::Format("PenetratorMaster \"{0}\": Charges {1} is outside 1..{2} (its rockets); it holds its fire.",
                                      name(), Charges, Rocket.size()));
  }
  return false;
}

void PenetratorMaster::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag(targetName) || Cooldown || Deactivated) return;
  if (!ChargesMatchRockets()) return;
  // Rockets go from the last down: Charges 4 fires Rocket[3], and Charges 1 fires Rocket[0].
  const size_t shot = static_cast<size_t>(Charges - 1);
  Invoke("Reload", kReloadTime);
  Cooldown = true;
  if (AlarmFX != nullptr) AlarmFX->Play();
  engine::Transform& target = other.transform();
  AimAtEnemy = &target;
  if (Rocket[shot] != nullptr) Rocket[shot]->LaunchRocket(target);
  if (AttackClip != nullptr) {
    AttackClip->Restart();
    AttackClip->Play();
  }
  // LaunchFX may be shorter than Rocket; the check on Charges does not cover its length.
  if (shot < LaunchFX.size() && LaunchFX[shot] != nullptr) LaunchFX[shot]->Play();
  Charges -= 1;
  if (Charges == 0 && !Deactivated) {
    Deactivated = true;
    Invoke("Death", kDeathDelay);
  }
}

void PenetratorMaster::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) AimAtEnemy = DefaultAim;
}

void PenetratorMaster::Reload() { Cooldown = false; }

void PenetratorMaster::Death() {
  if (BrokenFX != nullptr) {
    // Detached so that destroying MasterObject does not take the effect with it.
    BrokenFX->transform().SetParent(nullptr);
    BrokenFX->Play();
  }
  if (MasterObject != nullptr) engine::Destroy(MasterObject.get(), kBrokenLifetime);
}

}  // namespace game
