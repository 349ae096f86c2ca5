#pragma once
// Particles as plain data, simulated on the CPU each frame; the render backend draws the live ones.
//
// A playing system emits at emission.rateOverTime for main.duration seconds (again and again when
// main.loop is set). Stop with StopEmitting lets the live particles finish: the system counts as
// playing until the last one dies, then it stops and applies main.stopAction. Particles start at the
// system's position, move along its forward at startSpeed and live startLifetime seconds.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

class Material;

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
// What happens to the object once a stopped system's last particle is gone.
enum class ParticleSystemStopAction { None, Disable, Destroy };

struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color startColor = Color::white;
  float startSize = 1.0f;
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;  // the particle dies when this reaches 0
  uint32_t randomSeed = 0;         // unique per particle of a system; identifies it between frames
};

class ParticleSystem final : public Component {
 public:
  static constexpr int kDefaultMaxParticles = 1000;
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float simulationSpeed = 1.0f;
    int maxParticles = kDefaultMaxParticles;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
  };

  // Room for maxParticles is made here, so a system first played mid-race (an inactive effect
  // object) allocates nothing. A burst of a few particles passes its cap, so it does not hold the
  // default's room (56 KB).
  explicit ParticleSystem(int maxParticles = kDefaultMaxParticles);

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  // Starts emitting from the beginning of the duration; a system still finishing its particles
  // after StopEmitting starts emitting again. `withChildren`: also every system below this object.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Emits `count` particles now, also while the system is not playing.
  void Emit(int count);
  void Clear(bool withChildren = true);

  bool isPlaying() const { return isPlaying_; }
  bool isEmitting() const { return isEmitting_; }
  bool isStopped() const { return !isPlaying_ && particles_.empty(); }
  bool IsAlive() const { return isPlaying_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current duration.
  float time() const { return time_; }

  // Copies up to out.size() live particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles by the first `count` of `particles` (at most maxParticles);
  // a particle whose remaining lifetime is 0 or less dies at the next step.
  void SetParticles(std::span<const Particle> particles, int count);

  // The particles are drawn with this material (its texture shapes each one); without one, as plain
  // transparent quads.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // Advances the simulation by `deltaTime` seconds (the frame step uses the scaled frame time
  // times main.simulationSpeed).
  void Simulate(float deltaTime);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  template <typename Action>
  void ForSelfAndChildren(bool withChildren, Action action);
  void Spawn(int count);
  void FinishIfDone();

  MainModule main_;
  EmissionModule emission_;
  std::vector<Particle> particles_;
  std::shared_ptr<Material> material_;
  bool isPlaying_ = false;
  bool isEmitting_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;  // fraction of a particle owed to the next step
  uint32_t nextSeed_ = 0;
};

}  // namespace engine
