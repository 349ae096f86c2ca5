#pragma once
// Five looping engine layers (idle, low, medium and high revolutions, and an acceleration layer on
// top) cross-faded by the car's speed band. Each Step moves every volume and pitch a fixed share
// of the way toward the band's target, so the mix settles over a number of steps, not seconds.
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace game {

class EngineLayerMix {
 public:
  static constexpr float t = 0.01f;  // share of the way per step
  static constexpr float noVolume = 0.0f;
  static constexpr float defaultPitch = 1.0f;
  static constexpr float accelRate = 0.007f;
  static constexpr float accelVolume = 0.3f;
  static constexpr float accelSpeed = 100.0f;  // km/h above which the acceleration layer sounds
  static constexpr float accelPitchSpread = 0.1f;

  engine::Ref<engine::AudioSource> idleRPMSound;
  engine::Ref<engine::AudioSource> lowRPMSound;
  engine::Ref<engine::AudioSource> mediumRPMSound;
  engine::Ref<engine::AudioSource> highRPMSound;
  engine::Ref<engine::AudioSource> accel;
  float maxVolume = 1.0f;
  float maxPitch = 2.0f;
  float fadeVolume = 0.5f;
  float idleRPMTreshhold = 1.0f;  // km/h
  float lowRPMThreshold = 50.0f;
  float highRPMThreshold = 150.0f;

  // Idle alone at full volume, every pitch at 1 (the acceleration layer's a little off, so cars
  // do not sound alike), and all five playing. A missing layer is passed over, here and in Step.
  void Start();
  void Step(float speedKmPerHour, bool accelerating);

  template <class V>
  void visit(V& v) {
    v("idleRPMSound", idleRPMSound);
    v("lowRPMSound", lowRPMSound);
    v("mediumRPMSound", mediumRPMSound);
    v("highRPMSound", highRPMSound);
    v("accel", accel);
    v("maxVolume", maxVolume);
    v("maxPitch", maxPitch);
    v("fadeVolume", fadeVolume);
    v("idleRPMTreshhold", idleRPMTreshhold);
    v("lowRPMThreshold", lowRPMThreshold);
    v("highRPMThreshold", highRPMThreshold);
  }
};

}  // namespace game
