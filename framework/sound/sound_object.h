#pragma once
// One pooled sound player: an object with its own audio source. It is free again once its source
// has stopped and the sound manager has not paused it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "framework/pools/pool_object.h"
#include "framework/sound/sound_play_parameters.h"

namespace framework {

class SoundObject final : public engine::Component, public IPoolObject {
 public:
  // Adds the audio source (not playing on activation) and registers it for GetByAudioSource.
  void Init() override;
  bool CanBeUsed() const override { return !isPlaying() && !paused_; }

  SoundObject* PlayAudio(engine::AudioClipPtr clip, std::string_view soundFilePath, bool loop, float volume, float pitch,
                         std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup);
  SoundObject* PlayAudio(engine::AudioClipPtr clip, std::string_view soundFilePath, const SoundPlayParameters& parameters,
                         std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup);

  void TogglePauseState(bool paused);
  void ClearPausedFlagWithoutUnpausing() { paused_ = false; }
  void StopPlayingAndReleaseAudioSource();

  // False when the source is gone.
  bool isPlaying() const { return m_AudioSource && m_AudioSource->isPlaying(); }
  bool paused() const { return paused_; }
  // The path last played; empty once released.
  const std::string& clipFilePath() const { return ClipFilePath; }
  const engine::AudioClipPtr& audioClip() const { return m_AudioSource->clip(); }
  // Empty when there is no clip.
  std::string clipName() const;
  engine::AudioSource* audioSource() const { return m_AudioSource.get(); }
  float volume() const { return m_AudioSource->volume(); }
  void SetVolume(float volume) { m_AudioSource->SetVolume(volume); }

  // The sound object whose source this is, or null.
  static SoundObject* GetByAudioSource(const engine::AudioSource* source);

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<engine::AudioSource> m_AudioSource;
  int audioSourceId_ = 0;
  bool paused_ = false;
  static constexpr size_t kClipPathCapacity = 64;
  std::string ClipFilePath;

  static inline std::unordered_map<int, engine::Ref<SoundObject>> audioSourceIDToSoundObjectMap;
};

}  // namespace framework
