#pragma once
// The two halves of a collect effect: spawning its particles evenly over a time, and pulling
// them to the target once they are old enough, counting each particle once as it arrives or dies.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "framework/events/game_event.h"

namespace framework {

class ParticlesSpawnProcess {
 public:
  // A count below 1 is logged and taken as 1, so the interval and the progress stay finite.
  void Start(float spawnTime, int particlesNumber, engine::ParticleSystem& particleSystem);
  void Step(float deltaTime);
  bool IsCompleted() const { return completed; }
  int ParticlesNumber() const { return particlesNumber; }

 private:
  void Emit(int count);

  int particlesNumber = 0;
  engine::Ref<engine::ParticleSystem> particleSystem;
  float spawnTimer = 0.0f;
  float spawnParticleTimer = 0.0f;
  float timeToSpawnOneParticle = 0.0f;
  int particlesLeft = 0;
  bool completed = true;
};

class ParticlesMovementProcess {
 public:
  // A particle counts as arrived once its pull passes this share of the way.
  static constexpr float NormalizedPositionThresholdToCountParticleAsDestroyed = 0.95f;

  // Raised with how many particles arrived (or died) in a step.
  GameEvent<int> ParticleReachedTargetPosition;

  void Start(const engine::AnimationCurve& positionOverTimeCurve, float magnetingStartNormalizedTime,
             engine::Vector3 targetPosition, int particlesToSpawnNumber, engine::ParticleSystem& particleSystem);
  void Step();
  bool IsCompleted() const { return completed; }

 private:
  static bool Contains(const std::vector<uint32_t>& ids, uint32_t id);
  engine::Vector3 PullStart(uint32_t id, engine::Vector3 position);

  std::vector<uint32_t> allSpawnedParticlesIDs;
  std::vector<uint32_t> aliveParticlesIDs;
  std::vector<uint32_t> allDestroyedParticlesIDs;
  // Identifier -> where its pull began; a flat map reserved at start, so steps allocate nothing.
  std::vector<std::pair<uint32_t, engine::Vector3>> particleIdToStartMovePositionMap;
  engine::Ref<engine::ParticleSystem> particleSystem;
  engine::Vector3 targetPosition;
  const engine::AnimationCurve* positionOverTimeCurve = nullptr;
  float magnetingStartNormalizedTime = 0.0f;
  std::vector<engine::Particle> particles;
  bool completed = true;
};

}  // namespace framework
