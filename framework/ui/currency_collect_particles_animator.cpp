/*
 * Runs one burst from PlayEffect to AnimationCompleted. Each tick steps spawning before movement,
 * and arrivals come back through a callback that turns them into a progress share.
 */
#include "framework/ui/currency_collect_particles_animator.h"

#include "engine/core/transform.h"
#include "framework/update/update_layer_extensions.h"

namespace framework {

void CurrencyCollectParticlesAnimator::PlayEffect(engine::Vector3 targetPosition) {
  PlayEffect(transform().position(), targetPosition);
}

void CurrencyCollectParticlesAnimator::PlayEffect(engine::Vector3 startPosition, engine::Vector3 targetPosition) {
  // Subscribed once for the component's life; subscribing on each play would count every arrival
  // several times.
  if (!processesMade) {
    movementProcess.ParticleReachedTargetPosition.Subscribe({this, &CurrencyCollectParticlesAnimator::OnParticlesReachedTargetPosition});
    processesMade = true;
  }
  engine::ParticleSystem& system = m_ParticleSystem.Checked();
  transform().SetPosition(startPosition);
  isAnimationPlaying = true;
  particlesReachedTagetPositionNumber = 0;
  spawnProcess.Start(spawnTime, particlesToSpawnNumber, system);
  // The spawn process's count: a bad setting has been taken as 1 there.
  movementProcess.Start(positionOverTimeCurve, magnetingStartNormalizedTime, targetPosition, spawnProcess.ParticlesNumber(), system);
  AddToUpdate(EUpdateLayer::Animations, this);
}

void CurrencyCollectParticlesAnimator::UpdateObject(float deltaTime) {
  spawnProcess.Step(deltaTime);
  movementProcess.Step();
  // Movement alone is not enough: both processes must report completion.
  if (!spawnProcess.IsCompleted() || !movementProcess.IsCompleted()) return;
  // Cleared before the removal because CanBeRemovedFromUpdate answers from this flag. The event
  // comes last, so a handler may start the next burst at once.
  isAnimationPlaying = false;
  RemoveFromUpdate(EUpdateLayer::Animations, this);
  AnimationCompleted.Invoke();
}

void CurrencyCollectParticlesAnimator::OnParticlesReachedTargetPosition(int count) {
  particlesReachedTagetPositionNumber += count;
  // With 10 particles, 3 arrivals in total report 0.3.
  AnimationProgressChanged.Invoke(static_cast<float>(particlesReachedTagetPositionNumber) /
                                  static_cast<float>(spawnProcess.ParticlesNumber()));
}

}  // namespace framework
