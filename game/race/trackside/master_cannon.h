#pragma once
// A cannon that fires at a fixed aim point on the road while the point is within its range.
#include <string>

#include "engine/anim/tween_animation_component.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"

namespace game {

class MasterCannon final : public engine::Component {
 public:
  static constexpr float kBulletLifetime = 3.0f;

  engine::Ref<engine::Transform> aimPosition;
  engine::Ref<engine::Transform> spawnBullet;
  engine::Ref<engine::Transform> cannonLook;
  // Resource path of a template holding a BulletCannon, pooled by the level (SetPiecePools).
  std::string bullet;
  float fireRatePublic = 1.0f;
  float fireDistance = 0.0f;
  bool isFireOn = false;
  engine::Ref<engine::ParticleSystem> fireSplash;
  engine::Ref<engine::TweenAnimationComponent> dotAnim;

  void StartFire();
  // Shots made so far.
  int ShotsFired() const { return shotsFired; }

  template <class V>
  void visit(V& v) {
    v("aimPosition", aimPosition);
    v("spawnBullet", spawnBullet);
    v("cannonLook", cannonLook);
    v("bullet", bullet);
    v("fireRatePublic", fireRatePublic);
    v("fireDistance", fireDistance);
    v("isFireOn", isFireOn);
    v("fireSplash", fireSplash);
    v("dotAnim", dotAnim);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  // With its aim point gone the cannon has nothing to fire at: it stops for good.
  void StopFiring();

  bool hasBulletPool = false;
  int shotsFired = 0;
};

}  // namespace game
