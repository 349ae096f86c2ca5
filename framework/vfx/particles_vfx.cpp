/*
 * Runs one pooled particle effect, from a cleared idle state through play to switching its own
 * object off, with the particle system's state deciding when it is free.
 */
#include "framework/vfx/particles_vfx.h"

#include "engine/core/game_object.h"

namespace framework {

void ParticlesVFX::Init() {
  if (m_ParticleSystem.get() == nullptr) m_ParticleSystem = gameObject().GetComponent<engine::ParticleSystem>();
  // A template stored active has started playing on awake: it waits for its first play instead.
  if (engine::ParticleSystem* system = m_ParticleSystem.get())
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  BaseVFX::Init();
}

bool ParticlesVFX::CanBeUsed() const {
  const engine::ParticleSystem* system = m_ParticleSystem.get();
  // With no system to ask, the object's active flag alone tells whether the effect is in use.
  if (system == nullptr) return !gameObject().activeSelf();
  // A playing system is still busy while it emits or has particles left: emission stopped with 3
  // particles alive is not yet free.
  return !system->isPlaying() || (!system->isEmitting() && system->particleCount() == 0);
}

void ParticlesVFX::Play(const std::shared_ptr<const VFXParameters>& parameters) {
  BaseVFX::Play(parameters);
  // LateUpdate switched the object off after its previous play, so it must be active again before
  // the system starts.
  gameObject().SetActive(true);
  if (engine::ParticleSystem* system = m_ParticleSystem.get()) system->Play(true);
}

void ParticlesVFX::Stop() {
  if (engine::ParticleSystem* system = m_ParticleSystem.get())
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void ParticlesVFX::LateUpdate() {
  FollowTarget();
  if (CanBeUsed()) gameObject().SetActive(false);
}

}  // namespace framework
