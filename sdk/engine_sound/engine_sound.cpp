/*
 * Keeps the loops of all bands running together and shapes the sound only through their volume and
 * pitch. OnEnable creates the voices once and starts them; each Update moves the smoothed pedal,
 * and ApplyLevels then mixes the two band sets through MixBands. voices_, bandRpm_ and levels_
 * share one index order, on-throttle bands first.
 */
#include "sdk/engine_sound/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/string_format.h"
#include "engine/core/time.h"
#include "engine/resources/resource_store.h"

namespace sdk {
namespace {

// The store keeps each clip once, so eight cars share five loops.
engine::AudioClipPtr LoadFromStore(std::string_view path) {
  engine::AudioClipPtr clip = engine::ResourceStore::Current().Load<engine::AudioClip>(path);
  if (clip == nullptr) engine::Log::Warning(engine::Format("Engine sound clip {0} not found", path));
  return clip;
}

}  // namespace

void EngineSound::CreateVoices() {
  const ClipLoader& load = clipLoader ? clipLoader : ClipLoader(LoadFromStore);
  for (const auto* set : {&onThrottleBands, &offThrottleBands}) {
    for (const EngineSoundBand& band : *set) {
      auto* source = gameObject().AddComponent<engine::AudioSource>();
      source->SetPlayOnAwake(false);
      source->SetClip(load(band.clipPath));
      source->SetLoop(true);
      source->SetVolume(0.0f);
      voices_.emplace_back(source);
      bandRpm_.push_back(band.rpm);
    }
  }
  levels_.resize(voices_.size());
}

void EngineSound::OnEnable() {
  if (voices_.empty()) CreateVoices();
  // The pedal starts at its present position, so enabling brings no fade, and the levels are set
  // before any voice plays.
  throttle_ = gasPedalPressed_ ? 1.0f : 0.0f;
  ApplyLevels();
  for (auto& voice : voices_) {
    engine::AudioSource* source = voice.get();
    // A clip that failed to load silences only its own voice.
    if (source == nullptr || source->clip() == nullptr) continue;
    source->Play();
    // Cars on the grid share the loops: random start points keep them from summing in phase.
    source->SetTime(engine::Random::Cosmetic().Range(0.0f, source->clip()->length()));
  }
}

void EngineSound::OnDisable() {
  for (auto& voice : voices_)
    if (engine::AudioSource* source = voice.get()) source->Stop();
}

void EngineSound::Update() {
  // At 60 frames a second a fade time of 0.12 s gives a step of about 0.139, so a full fade takes
  // eight frames; a time of 0 jumps at once.
  float step = throttleFadeTime > 0.0f ? engine::Time::deltaTime() / throttleFadeTime : 1.0f;
  float target = gasPedalPressed_ ? 1.0f : 0.0f;
  throttle_ = throttle_ < target ? std::min(target, throttle_ + step) : std::max(target, throttle_ - step);
  ApplyLevels();
}

void EngineSound::ApplyLevels() {
  // std::clamp needs its bounds in order, so a maxRpm below idleRpm is raised to it.
  const float rpm = std::clamp(currentRpm_, idleRpm, std::max(idleRpm, maxRpm));
  // The split between the sets is read from the list, while bandRpm_ dates from CreateVoices:
  // onThrottleBands must keep its size once the voices exist.
  const size_t on = onThrottleBands.size();
  std::span<const float> rpms(bandRpm_);
  std::span<BandLevel> levels(levels_);
  MixBands(rpms.first(on), rpm, minPitch, maxPitch, levels.first(on));
  MixBands(rpms.subspan(on), rpm, minPitch, maxPitch, levels.subspan(on));
  const float onGain = volume * std::sqrt(throttle_);  // equal-power pedal fade
  const float offGain = volume * offThrottleVolume * std::sqrt(1.0f - throttle_);
  for (size_t i = 0; i < voices_.size(); ++i) {
    engine::AudioSource* source = voices_[i].get();
    if (source == nullptr) continue;
    source->SetVolume(levels_[i].volume * (i < on ? onGain : offGain));
    source->SetPitch(levels_[i].pitch);
    source->SetOutputAudioMixerGroup(outputAudioMixerGroup);
  }
}

}  // namespace sdk
