/*
 * Animates one float of an audio source, its pitch or its volume. Both classes leave the run to
 * CurveValueAnimation and supply only the step that writes a given value to the target.
 */
#pragma once
// Audio source animations: pitch and volume.
#include "engine/audio/audio_source.h"
#include "framework/animations/lerp_by_curve_animation_base.h"

namespace framework {

class AudioSourcePitchAnimator : public CurveValueAnimation<engine::AudioSource, float> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const float& pitch) override { Target().SetPitch(pitch); }
};

class AudioSourceVolumeAnimator : public CurveValueAnimation<engine::AudioSource, float> {
 public:
  using CurveValueAnimation::CurveValueAnimation;

 protected:
  void WriteValue(const float& volume) override { Target().SetVolume(volume); }
};

}  // namespace framework
