#include "sdk/engine_sound/engine_sound.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace sdk {
namespace {

engine::AudioClipPtr LoadCached(std::string_view path) {
  static std::unordered_map<std::string, engine::AudioClipPtr> clips;  // eight cars share five loops
  auto it = clips.find(std::string(path));
  if (it == clips.end()) it = clips.emplace(std::string(path), engine::LoadAudioClipResource(path)).first;
  return it->second;
}

}  // namespace

void EngineSound::CreateVoices() {
  const ClipLoader& load = clipLoader ? clipLoader : ClipLoader(LoadCached);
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
  throttle_ = gasPedalPressed_ ? 1.0f : 0.0f;
  ApplyLevels();
  for (auto& voice : voices_) {
    engine::AudioSource* source = voice.get();
    if (source == nullptr || source->clip() == nullptr) continue;
    source->Play();
    // Cars on the grid share the loops: random start points keep them from summing in phase.
    source->SetTime(engine::Random::Range(0.0f, source->clip()->length()));
  }
}

void EngineSound::OnDisable() {
  for (auto& voice : voices_)
    if (engine::AudioSource* source = voice.get()) source->Stop();
}

void EngineSound::Update() {
  float step = throttleFadeTime > 0.0f ? engine::Time::deltaTime() / throttleFadeTime : 1.0f;
  float target = gasPedalPressed_ ? 1.0f : 0.0f;
  throttle_ = throttle_ < target ? std::min(target, throttle_ + step) : std::max(target, throttle_ - step);
  ApplyLevels();
}

void EngineSound::ApplyLevels() {
  const float rpm = std::clamp(currentRpm_, idleRpm, std::max(idleRpm, maxRpm));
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
