/*
 * Runs particles through one fixed step order: age and move the live ones, remove the dead, emit
 * new ones, then check whether the system is done. Play and Stop only set flags and timers;
 * Simulate acts on them at the next step. Stepping does not depend on the playing flag, so
 * particles from Emit also move and die on a system that was never played.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine {

ParticleSystem::ParticleSystem(int maxParticles) {
  main_.maxParticles = maxParticles;
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

template <typename Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
  action(*this);
  if (!withChildren) return;
  // Walks the hierarchy directly: Play and Stop are called from per-frame code and must not allocate.
  auto walk = [&](auto& self, const Transform& parent) -> void {
    for (Transform* child : parent.children()) {
      // Skips the whole subtree of a destroyed child, not just its own system.
      if (child->destroyed()) continue;
      if (ParticleSystem* system = child->gameObject().GetComponent<ParticleSystem>()) action(*system);
      self(self, *child);
    }
  };
  walk(walk, transform());
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
    // Playing again while emitting must not restart the duration. A system that is only finishing
    // its particles passes this check and keeps them.
    if (system.isPlaying_ && system.isEmitting_) return;
    if (system.particles_.capacity() < static_cast<size_t>(system.main_.maxParticles))
      system.particles_.reserve(static_cast<size_t>(std::max(system.main_.maxParticles, 0)));
    system.isPlaying_ = true;
    system.isEmitting_ = true;
    system.time_ = 0.0f;
    system.emitCarry_ = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) {
    system.isEmitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
      // Playing ends here at once, so FinishIfDone returns early later and the stop action is not
      // applied.
      system.particles_.clear();
      system.isPlaying_ = false;
      system.time_ = 0.0f;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
  const int room = main_.maxParticles - particleCount();
  // With a cap of 1000 and 995 live particles, a request for 10 makes 5; the rest are dropped, not
  // owed.
  count = std::min(count, room);
  if (count <= 0) return;
  const Vector3 position = transform().position();
  const Vector3 velocity = transform().forward() * main_.startSpeed;
  for (int i = 0; i < count; ++i) {
    // Seeds start at 1 and run on through Play and Clear, so a new particle is not mistaken for an
    // earlier one.
    particles_.push_back({position, velocity, main_.startColor, main_.startSize, main_.startLifetime,
                          main_.startLifetime, ++nextSeed_});
  }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
  const size_t n = static_cast<size_t>(std::clamp(count, 0, std::min(main_.maxParticles, static_cast<int>(particles.size()))));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Simulate(float deltaTime) {
  for (Particle& p : particles_) {
    p.remainingLifetime -= deltaTime;
    p.position += p.velocity * deltaTime;
  }
  // Removal comes before emission so that the dead make room under the cap, and new particles keep
  // their full lifetime until the next step.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (isEmitting_) {
    // Without looping, only the time left counts: at 4.9 of 5 seconds, a step of 0.25 emits for
    // 0.1.
    const float emitTime = main_.loop ? deltaTime : std::min(deltaTime, main_.duration - time_);
    if (emission_.enabled) {
      emitCarry_ += emission_.rateOverTime * emitTime;
      // Whole particles are spawned and the fraction is kept. At 10 per second and steps of 0.016
      // s each adds 0.16, so the seventh reaches 1.12, spawns one and carries 0.12.
      const int count = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(count);
      Spawn(count);
    }
    time_ += deltaTime;
    if (time_ >= main_.duration) {
      if (main_.loop && main_.duration > 0.0f) {
        // Keeps the overshoot, so 5.2 of 5 seconds continues at 0.2 and the cycle does not drift.
        time_ = std::fmod(time_, main_.duration);
      } else {
        time_ = main_.duration;
        isEmitting_ = false;
      }
    }
  }
  FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
  if (!isPlaying_ || isEmitting_ || !particles_.empty()) return;
  // Cleared before the action, so the stop action runs once per play even if stepping continues.
  isPlaying_ = false;
  switch (main_.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      engine::Destroy(&gameObject());
      break;
  }
}

void ParticleSystem::OnEnable() {
  // Only this system is started, as a child system has its own playOnAwake.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime() * main_.simulationSpeed); }

}  // namespace engine
