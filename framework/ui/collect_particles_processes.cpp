/*
 * Runs the two halves of a collect effect on a particle system. The spawn process emits one
 * particle at once and the rest at equal intervals; the movement process reads the live particles
 * on each step, moves those old enough towards the target, reports new arrivals and writes the
 * particles back. Both begin as completed, so Step does nothing until Start has run. The movement
 * process keeps only a pointer to the curve, so the curve must outlive the run.
 */
#include "framework/ui/collect_particles_processes.h"

#include <algorithm>

#include "engine/core/log.h"

namespace framework {

void ParticlesSpawnProcess::Start(float spawnTime, int number, engine::ParticleSystem& system) {
  if (number <= 0) {
    engine::Log::Error("Particles number must be greater than 0");
    number = 1;
  }
  particlesNumber = number;
  particleSystem = &system;
  completed = false;
  // The first particle goes out below: 10 particles over 1 second leave 9, spaced 0.1 apart.
  particlesLeft = number - 1;
  timeToSpawnOneParticle = spawnTime / static_cast<float>(number);
  spawnParticleTimer = 0.0f;
  spawnTimer = spawnTime;
  Emit(1);
}

void ParticlesSpawnProcess::Step(float deltaTime) {
  if (completed) return;
  if (spawnTimer > 0.0f) {
    spawnTimer -= deltaTime;
    spawnParticleTimer += deltaTime;
    // A long frame can cover several intervals: with a spacing of 0.1, a delta of 0.35 on an empty
    // timer takes off three and carries about 0.05 over.
    if (spawnParticleTimer > timeToSpawnOneParticle) {
      int intervals = 0;
      do {
        spawnParticleTimer -= timeToSpawnOneParticle;
        ++intervals;
      } while (spawnParticleTimer > timeToSpawnOneParticle);
      // The cap keeps a long frame from emitting more than the number asked for.
      const int count = std::min(intervals, particlesLeft);
      Emit(count);
      particlesLeft -= count;
      if (particlesLeft <= 0) completed = true;
    }
    return;
  }
  Emit(particlesLeft);
  particlesLeft = 0;
  completed = true;
}

void ParticlesSpawnProcess::Emit(int count) {
  if (count <= 0) return;
  if (engine::ParticleSystem* system = particleSystem.get()) system->Emit(count);
}

void ParticlesMovementProcess::Start(const engine::AnimationCurve& curve, float magnetStart, engine::Vector3 target,
                                     int particlesToSpawnNumber, engine::ParticleSystem& system) {
  positionOverTimeCurve = &curve;
  magnetingStartNormalizedTime = magnetStart;
  targetPosition = target;
  particleSystem = &system;
  const auto capacity = static_cast<size_t>(std::max(particlesToSpawnNumber, 1));
  allSpawnedParticlesIDs.clear();
  aliveParticlesIDs.clear();
  allDestroyedParticlesIDs.clear();
  particleIdToStartMovePositionMap.clear();
  allSpawnedParticlesIDs.reserve(capacity);
  aliveParticlesIDs.reserve(capacity);
  allDestroyedParticlesIDs.reserve(capacity);
  particleIdToStartMovePositionMap.reserve(capacity);
  system.main().maxParticles = static_cast<int>(capacity);
  particles.resize(capacity);
  completed = false;
}

bool ParticlesMovementProcess::Contains(const std::vector<uint32_t>& ids, uint32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first position seen is kept for the whole pull. Interpolating from the current position
// would apply the curve again to a point it has already moved.
engine::Vector3 ParticlesMovementProcess::PullStart(uint32_t id, engine::Vector3 position) {
  for (const auto& [knownId, start] : particleIdToStartMovePositionMap)
    if (knownId == id) return start;
  particleIdToStartMovePositionMap.emplace_back(id, position);
  return position;
}

void ParticlesMovementProcess::Step() {
  if (completed) return;
  engine::ParticleSystem* system = particleSystem.get();
  const int count = system != nullptr ? system->GetParticles(particles) : 0;
  // An empty system counts as finished, so the first particle has to be emitted before the first
  // step.
  if (count == 0) {
    if (system != nullptr) system->Stop();
    completed = true;
    return;
  }
  aliveParticlesIDs.clear();
  for (int i = 0; i < count; ++i) {
    engine::Particle& particle = particles[static_cast<size_t>(i)];
    // A particle's place in the array may change as others die, so the seed serves as its
    // identity.
    const uint32_t id = particle.randomSeed;
    if (!Contains(allSpawnedParticlesIDs, id)) allSpawnedParticlesIDs.push_back(id);
    const float age = particle.startLifetime > 0.0f ? 1.0f - particle.remainingLifetime / particle.startLifetime : 1.0f;
    if (age > magnetingStartNormalizedTime) {
      const engine::Vector3 pullStart = PullStart(id, particle.position);
      const float pulled = positionOverTimeCurve->Evaluate(age);
      particle.position = engine::Vector3::Lerp(pullStart, targetPosition, pulled);
      // A particle past the threshold is left out of the alive list although it still exists, so
      // the loop below counts it as arrived.
      if (pulled < NormalizedPositionThresholdToCountParticleAsDestroyed) aliveParticlesIDs.push_back(id);
    } else {
      aliveParticlesIDs.push_back(id);
    }
  }
  int arrived = 0;
  for (const uint32_t id : allSpawnedParticlesIDs) {
    // The destroyed list keeps a particle that lingers past the threshold from being counted again
    // on the next step.
    if (Contains(aliveParticlesIDs, id) || Contains(allDestroyedParticlesIDs, id)) continue;
    allDestroyedParticlesIDs.push_back(id);
    ++arrived;
  }
  if (arrived > 0) ParticleReachedTargetPosition.Invoke(arrived);
  system->SetParticles(particles, count);
}

}  // namespace framework
