#pragma once
// Drive a particle system's start colour, emission rate and simulation speed from a 0..1 value.
#include "engine/core/object.h"
#include "engine/curve/animation_curve.h"
#include "engine/math/color.h"
#include "engine/render/particle_system.h"
#include "framework/values/float_range.h"

namespace framework {

class ParticlesColorAnimator {
 public:
  // Remembers the system's start colour as the one to return to.
  explicit ParticlesColorAnimator(engine::ParticleSystem* particleSystem);

  void ResetColor();
  // The given red, green and blue with the initial alpha.
  void SetColorRGB(engine::Color colorRGB);
  void LerpToColor(engine::Color colorRGB, float t);

 private:
  engine::Color WithInitialAlpha(engine::Color colorRGB) const { return {colorRGB.r, colorRGB.g, colorRGB.b, initialColor.a}; }

  engine::Ref<engine::ParticleSystem> particleSystem;
  engine::Color initialColor;
};

class ParticlesEmissionAnimator {
 public:
  virtual ~ParticlesEmissionAnimator() = default;

  engine::Ref<engine::ParticleSystem> particlesSystem;
  FloatRange emissionRange;
  engine::AnimationCurve animationCurve;

  // Caches the system's settings; call before the others.
  virtual void Init();
  virtual void LerpParameters(float t);
  // Emission at the bottom of the range, then plays the system and its children.
  void Activate();
  // Stops emitting (live particles finish), children included.
  void Deactivate();
  engine::ParticleSystem& ParticlesSystem() const { return particlesSystem.Checked(); }

  template <class V>
  void visit(V& v) {
    v("particlesSystem", particlesSystem);
    v("emissionRange", emissionRange);
    v("animationCurve", animationCurve);
  }

 protected:
  engine::ParticleSystem::EmissionModule* emissionModule = nullptr;
};

class ParticlesEmissionAndSimulationSpeedAnimator : public ParticlesEmissionAnimator {
 public:
  FloatRange simulationSpeedRange;

  void Init() override;
  void LerpParameters(float t) override;
  engine::ParticleSystem::MainModule& MainModule() const { return *m_MainModule; }

  template <class V>
  void visit(V& v) {
    ParticlesEmissionAnimator::visit(v);
    v("simulationSpeedRange", simulationSpeedRange);
  }

 private:
  engine::ParticleSystem::MainModule* m_MainModule = nullptr;
};

}  // namespace framework
