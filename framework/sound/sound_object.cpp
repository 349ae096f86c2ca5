/*
 * Plays one clip at a time through an audio source that each object adds to its own game object,
 * and keeps a static map from source id to sound object so that a bare source can be traced back
 * to its player. Init has to run first, because playing, pausing and releasing use the source
 * without a null check. Playing stores the path and clears the pause flag; releasing clears the
 * path and drops the clip.
 */
#include "framework/sound/sound_object.h"

#include "engine/core/game_object.h"
#include "framework/sound/music_fader.h"

namespace framework {

void SoundObject::Init() {
  m_AudioSource = gameObject().AddComponent<engine::AudioSource>();
  m_AudioSource->SetPlayOnAwake(false);
  // Kept as a plain number so that OnDestroy can erase the map entry without reading the source,
  // which may be gone by then.
  audioSourceId_ = m_AudioSource->instanceId();
  audioSourceIDToSoundObjectMap[audioSourceId_] = this;
  // Room for any clip path, so that playing one in a race frame allocates nothing.
  ClipFilePath.reserve(kClipPathCapacity);
}

SoundObject* SoundObject::PlayAudio(engine::AudioClipPtr clip, std::string_view soundFilePath, bool loop, float volume,
                                    float pitch, std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup) {
  ClipFilePath = soundFilePath;
  // A pause flag left from the last use would keep CanBeUsed false after this clip has ended.
  paused_ = false;
  engine::AudioSource& source = *m_AudioSource;
  source.SetVolume(volume);
  source.SetLoop(loop);
  source.SetPitch(pitch);
  source.SetClip(std::move(clip));
  source.SetOutputAudioMixerGroup(std::move(audioMixerGroup));
  source.Play();
  return this;
}

SoundObject* SoundObject::PlayAudio(engine::AudioClipPtr clip, std::string_view soundFilePath,
                                    const SoundPlayParameters& parameters,
                                    std::shared_ptr<engine::AudioMixerGroup> audioMixerGroup) {
  return PlayAudio(std::move(clip), soundFilePath, parameters.loop, parameters.volume, parameters.pitch,
                   std::move(audioMixerGroup));
}

void SoundObject::TogglePauseState(bool paused) {
  paused_ = paused;
  if (paused)
    m_AudioSource->Pause();
  else
    m_AudioSource->UnPause();
}

void SoundObject::StopPlayingAndReleaseAudioSource() {
  ClipFilePath.clear();
  // The source goes back to the pool and may carry the next track at once: a fade still running
  // on it would write that track's volume.
  if (MusicFader* fader = MusicFader::FaderOf(*m_AudioSource)) fader->ForceStop();
  m_AudioSource->Stop();
  m_AudioSource->SetClip(nullptr);
}

std::string SoundObject::clipName() const {
  const engine::AudioSource* source = m_AudioSource.get();
  return source != nullptr && source->clip() ? source->clip()->name() : std::string();
}

SoundObject* SoundObject::GetByAudioSource(const engine::AudioSource* source) {
  if (source == nullptr) return nullptr;
  const auto it = audioSourceIDToSoundObjectMap.find(source->instanceId());
  return it != audioSourceIDToSoundObjectMap.end() ? it->second.get() : nullptr;
}

void SoundObject::OnDestroy() {
  // The id is still zero when Init never ran, and then there is no entry to erase.
  if (audioSourceId_ != 0) audioSourceIDToSoundObjectMap.erase(audioSourceId_);
}

}  // namespace framework
