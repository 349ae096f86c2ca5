#pragma once
// A rocket launcher: while a target stays in its range it fires one rocket every half second until
// its charges are spent, then breaks apart.
#include <string>
#include <vector>

#include "engine/anim/tween_animation_component.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/race/trackside/rocket_control.h"

namespace game {

class PenetratorMaster final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr float kReloadTime = 0.5f;
  static constexpr float kDeathDelay = 1.0f;
  static constexpr float kBrokenLifetime = 1.1f;

  engine::Ref<engine::Transform> AimAtEnemy;
  engine::Ref<engine::Transform> DefaultAim;
  engine::Ref<engine::Rigidbody> HoldersBody;
  int Charges = 4;
  std::vector<engine::Ref<RocketControl>> Rocket;
  engine::Ref<engine::ParticleSystem> AlarmFX;
  engine::Ref<engine::ParticleSystem> BrokenFX;
  std::vector<engine::Ref<engine::ParticleSystem>> LaunchFX;
  engine::Ref<engine::GameObject> MasterObject;
  bool Cooldown = false;
  bool Deactivated = false;
  float speedRotation = 0.0f;
  engine::Ref<engine::TweenAnimationComponent> AttackClip;
  engine::Quaternion DefaultVector;
  engine::Quaternion targetRotation;
  std::string targetName;

  void Reload();
  void Death();

  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("AimAtEnemy", AimAtEnemy);
    v("DefaultAim", DefaultAim);
    v("HoldersBody", HoldersBody);
    v("Charges", Charges);
    v("Rocket", Rocket);
    v("AlarmFX", AlarmFX);
    v("BrokenFX", BrokenFX);
    v("LaunchFX", LaunchFX);
    v("MasterObject", MasterObject);
    v("speedRotation", speedRotation);
    v("AttackClip", AttackClip);
    v("targetName", targetName);
  }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // Charges index the rockets: a count outside 1..rockets would fire a rocket that is not there.
  bool ChargesMatchRockets();

  bool chargesMismatchLogged = false;
};

}  // namespace game
