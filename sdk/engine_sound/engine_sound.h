#pragma once
// The car engine-sound synthesiser. Fed with the engine speed (`SetCurrentRpm`; the game passes
// its speed in km/h, so the default bands are tuned to that scale) and the gas-pedal flag, it
// plays two sets of looping rpm bands - on-throttle and off-throttle - on audio sources of its
// own object: the bands around the speed cross-fade, each is pitched by the speed, and the two
// sets cross-fade as the pedal goes down or up. Five voices with the default bands.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sdk/engine_sound/band_mix.h"

namespace engine {
class AudioSource;
}

namespace sdk {

struct EngineSoundBand {
  std::string clipPath;  // resource path of a seamless loop
  float rpm;             // the speed at which the loop plays at pitch 1
};

class EngineSound : public engine::Component {
 public:
  using ClipLoader = std::function<engine::AudioClipPtr(std::string_view resourcePath)>;

  // Inputs.
  float currentRpm() const { return currentRpm_; }
  void SetCurrentRpm(float rpm) { currentRpm_ = rpm; }
  bool gasPedalPressed() const { return gasPedalPressed_; }
  void SetGasPedalPressed(bool pressed) { gasPedalPressed_ = pressed; }

  // Tuning; read when the component is first enabled.
  std::vector<EngineSoundBand> onThrottleBands{{"Sounds/Engine/engine_on_low", 40.0f},
                                               {"Sounds/Engine/engine_on_mid", 100.0f},
                                               {"Sounds/Engine/engine_on_high", 170.0f}};
  std::vector<EngineSoundBand> offThrottleBands{{"Sounds/Engine/engine_off_low", 40.0f},
                                                {"Sounds/Engine/engine_off_high", 140.0f}};
  float idleRpm = 18.0f;           // the speed input never sounds slower than this
  float maxRpm = 260.0f;
  float minPitch = 0.45f;
  float maxPitch = 2.0f;
  float volume = 0.25f;            // eight cars together leave room for the music and the effects
  float offThrottleVolume = 0.7f;  // coasting is quieter than pulling
  float throttleFadeTime = 0.12f;  // seconds for a full pedal cross-fade
  std::shared_ptr<engine::AudioMixerGroup> outputAudioMixerGroup;
  // Loads the band clips; the default takes them from the current resource store (shared, loaded once).
  ClipLoader clipLoader;

  // The voices, on-throttle bands first; empty before the first enabling.
  const std::vector<engine::Ref<engine::AudioSource>>& voices() const { return voices_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void CreateVoices();
  void ApplyLevels();

  float currentRpm_ = 0.0f;
  bool gasPedalPressed_ = false;
  float throttle_ = 0.0f;  // smoothed pedal, 0..1
  std::vector<engine::Ref<engine::AudioSource>> voices_;
  std::vector<float> bandRpm_;
  std::vector<BandLevel> levels_;
};

}  // namespace sdk
