/*
 * Holds the settings, the two processes and the playing flag of a particle burst. PlayEffect hands
 * the settings to the processes and joins the update layer; UpdateObject then drives both until
 * they finish and leaves the layer again. Listeners get progress during the flight and one
 * completion event at its end.
 */
#pragma once
// A burst of particles that fly to a point (coins into a counter), reporting the share that has
// arrived. Ticked on the Animations layer while it plays.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "framework/events/game_event.h"
#include "framework/ui/collect_particles_processes.h"
#include "framework/update/updatable.h"

namespace framework {

class CurrencyCollectParticlesAnimator : public engine::Component, public IUpdatable {
 public:
  GameEvent<> AnimationCompleted;
  GameEvent<float> AnimationProgressChanged;

  int particlesToSpawnNumber = 10;
  float spawnTime = 1.0f;
  engine::AnimationCurve positionOverTimeCurve;
  float magnetingStartNormalizedTime = 0.5f;
  engine::Ref<engine::ParticleSystem> m_ParticleSystem;

  // Starts from this object's own position.
  void PlayEffect(engine::Vector3 targetPosition);
  // Moves this object to startPosition, and it stays there after the burst.
  void PlayEffect(engine::Vector3 startPosition, engine::Vector3 targetPosition);
  bool IsAnimationPlaying() const { return isAnimationPlaying; }

  bool CanBeRemovedFromUpdate() const override { return !isAnimationPlaying; }
  void UpdateObject(float deltaTime) override;

  template <class V>
  void visit(V& v) {
    v("particlesToSpawnNumber", particlesToSpawnNumber);
    v("spawnTime", spawnTime);
    v("positionOverTimeCurve", positionOverTimeCurve);
    v("magnetingStartNormalizedTime", magnetingStartNormalizedTime);
    v("m_ParticleSystem", m_ParticleSystem);
  }

 private:
  void OnParticlesReachedTargetPosition(int count);

  bool isAnimationPlaying = false;
  // Running total for the current burst; PlayEffect resets it.
  int particlesReachedTagetPositionNumber = 0;
  // Guards the single subscription to movementProcess.
  bool processesMade = false;
  ParticlesSpawnProcess spawnProcess;
  ParticlesMovementProcess movementProcess;
};

}  // namespace framework
