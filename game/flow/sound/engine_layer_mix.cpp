/*
 * Blends the engine layers without keeping a mix state of its own: the current volumes and pitches
 * live in the audio sources. Start sets them and begins playback; each Step then picks targets
 * from speed and throttle and nudges every source toward them.
 */
#include "game/flow/sound/engine_layer_mix.h"

#include "engine/core/random.h"

namespace game {
namespace {

struct LayerTarget {
  float volume;
  float pitch;
};

// Covers a fixed share of the remaining gap: at rate 0.01 a volume of 1 heading for 0.5 becomes
// 0.995, and half the gap is left after about 69 steps.
void MoveToward(engine::AudioSource* layer, LayerTarget target, float rate) {
  if (layer == nullptr) return;
  layer->SetVolume(layer->volume() + (target.volume - layer->volume()) * rate);
  layer->SetPitch(layer->pitch() + (target.pitch - layer->pitch()) * rate);
}

}  // namespace

void EngineLayerMix::Start() {
  engine::AudioSource* layers[] = {idleRPMSound.get(), lowRPMSound.get(), mediumRPMSound.get(), highRPMSound.get(),
                                   accel.get()};
  for (engine::AudioSource* layer : layers) {
    if (layer == nullptr) continue;
    layer->SetVolume(layer == idleRPMSound.get() ? 1.0f : noVolume);
    layer->SetPitch(defaultPitch);
  }
  // Has to follow the loop, which would otherwise overwrite it with defaultPitch. The pitch lands
  // between 0.9 and 1.1.
  if (accel) accel->SetPitch(defaultPitch + engine::Random::Cosmetic().Range(-accelPitchSpread, accelPitchSpread));
  for (engine::AudioSource* layer : layers)
    if (layer != nullptr) layer->Play();
}

void EngineLayerMix::Step(float s, bool accelerating) {
  // Layers that a band does not name fade to this.
  const LayerTarget silent{noVolume, defaultPitch};
  LayerTarget idle = silent, low = silent, medium = silent, high = silent;
  bool inBand = true;
  // Letting go of the throttle leads to idle at any speed.
  if (s < idleRPMTreshhold || !accelerating) {
    idle = {maxVolume, defaultPitch};
  } else if (idleRPMTreshhold < s && s < lowRPMThreshold) {
    idle = {fadeVolume, maxPitch}, low = {maxVolume, maxPitch};
  } else if (lowRPMThreshold <= s && s < highRPMThreshold) {
    low = {fadeVolume, maxPitch}, medium = {maxVolume, maxPitch}, high = {fadeVolume, defaultPitch};
  } else if (s >= highRPMThreshold) {
    low = {noVolume, maxPitch}, medium = {fadeVolume, maxPitch}, high = {maxVolume, maxPitch};
  } else {
    inBand = false;  // accelerating exactly at the idle threshold: the four layers hold
  }
  if (inBand) {
    MoveToward(idleRPMSound.get(), idle, t);
    MoveToward(lowRPMSound.get(), low, t);
    MoveToward(mediumRPMSound.get(), medium, t);
    MoveToward(highRPMSound.get(), high, t);
  }
  // Outside the band check, so this layer moves on even when the other four hold.
  MoveToward(accel.get(), {accelerating && s > accelSpeed ? accelVolume : noVolume, defaultPitch}, accelRate);
}

}  // namespace game
