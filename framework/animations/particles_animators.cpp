/*
 * Writes start colour, emission rate and simulation speed into a particle system. The colour
 * animator works from the colour it read at construction; the emission animators write through
 * module pointers that Init caches, so Init has to run before LerpParameters or Activate.
 */
#include "framework/animations/particles_animators.h"

namespace framework {

ParticlesColorAnimator::ParticlesColorAnimator(engine::ParticleSystem* system)
    : particleSystem(system), initialColor(particleSystem->main().startColor) {}

void ParticlesColorAnimator::ResetColor() { particleSystem->main().startColor = initialColor; }

void ParticlesColorAnimator::SetColorRGB(engine::Color colorRGB) {
  particleSystem->main().startColor = WithInitialAlpha(colorRGB);
}

void ParticlesColorAnimator::LerpToColor(engine::Color colorRGB, float t) {
  // Blends from the remembered colour, not the current one, so repeated calls do not accumulate.
  particleSystem->main().startColor = engine::Color::Lerp(initialColor, WithInitialAlpha(colorRGB), t);
}

// The pointer belongs to the system set at this moment; after assigning another particlesSystem,
// call Init again.
void ParticlesEmissionAnimator::Init() { emissionModule = &ParticlesSystem().emission(); }

void ParticlesEmissionAnimator::LerpParameters(float t) {
  emissionModule->rateOverTime = emissionRange.Lerp(animationCurve.Evaluate(t));
}

void ParticlesEmissionAnimator::Activate() {
  emissionModule->rateOverTime = emissionRange.min;
  ParticlesSystem().Play(true);
}

void ParticlesEmissionAnimator::Deactivate() {
  ParticlesSystem().Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
}

void ParticlesEmissionAndSimulationSpeedAnimator::Init() {
  // The base part must run too, as the inherited LerpParameters and Activate write through
  // emissionModule.
  ParticlesEmissionAnimator::Init();
  m_MainModule = &ParticlesSystem().main();
}

void ParticlesEmissionAndSimulationSpeedAnimator::LerpParameters(float t) {
  ParticlesEmissionAnimator::LerpParameters(t);
  // The same curve shapes both values, so speed and emission move in step, each over its own
  // range.
  m_MainModule->simulationSpeed = simulationSpeedRange.Lerp(animationCurve.Evaluate(t));
}

}  // namespace framework
