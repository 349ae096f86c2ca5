// The sound manager's background track: replacing, fading, cross-mixing and re-levelling it.
#include "engine/curve/animation_curve.h"
#include "framework/sound/sound_manager.h"

namespace framework {

// Compares clipName(), whereas IsBackgroundPath compares the file path.
bool SoundManager::IsCurrentlyPlayingBackgroundMusic(std::string_view clipName) const {
  return backgroundMusic && backgroundMusic->clipName() == clipName;
}

bool SoundManager::IsBackgroundPath(std::string_view clipPath) const {
  return backgroundMusic && backgroundMusic->clipFilePath() == clipPath;
}

SoundObject* SoundManager::PlayTrack(std::string_view clipPath) {
  SoundObject* track = PlaySoundLoopedByClipPath(clipPath, 1.0f);
  // Null here means an empty path, which took no sound object, so there is nothing to give back.
  if (track == nullptr || track->audioClip()) return track;
  track->StopPlayingAndReleaseAudioSource();  // a missing clip: the object goes back to the pool
  return nullptr;
}

SoundObject* SoundManager::StartBackgroundTrack(std::string_view clipPath) {
  // The old track stops before the new path is tried, so an unplayable path leaves silence rather
  // than the old music.
  if (backgroundMusic) backgroundMusic->StopPlayingAndReleaseAudioSource();
  backgroundMusic = PlayTrack(clipPath);
  return backgroundMusic.get();
}

void SoundManager::SetNewBackgroundMusicIfNone(std::string_view clipPath) {
  if (!backgroundMusic) SetNewBackgroundMusic(clipPath, 1.0f);
}

void SoundManager::SetNewBackgroundMusic(std::string_view clipPath, float volume) {
  // The same path returns before the volume is looked at, so this call can't re-level the current
  // track; SetBackgroundMusicVolume does that.
  if (IsBackgroundPath(clipPath)) return;
  if (SoundObject* track = StartBackgroundTrack(clipPath)) track->SetVolume(volume);
}

void SoundManager::SetNewBackgroundMusic(std::string_view clipPath, const engine::AnimationCurve& fadeInCurve,
                                         float fadeInTime, float volume) {
  if (IsBackgroundPath(clipPath)) return;
  // PlayTrack starts the clip at full volume, but the fade writes the curve's first value within
  // this same call, so a curve that begins at 0 starts the track silent.
  if (SoundObject* track = StartBackgroundTrack(clipPath))
    ApplyFadeToSound(*track->audioSource(), fadeInCurve, fadeInTime, nullptr, volume);
}

void SoundManager::FadeOutBackgroundMusic(float fadeOutTime) {
  // The fade-in curve serves here too, since a fade-out reads it backwards.
  FadeOutBackgroundMusic(soundParameters.fadeInCurve, fadeOutTime);
}

void SoundManager::FadeOutBackgroundMusic(const engine::AnimationCurve& curve, float fadeOutTime) {
  if (!backgroundMusic) return;
  MusicFader& fader = GetMusicFader();
  // Starts from the track's present volume: at 0.8 on a linear curve it reaches 0.4 halfway. The
  // source is stopped and its clip cleared at the end.
  fader.FadeAudioSource(*backgroundMusic->audioSource(), curve, fadeOutTime, false, true, backgroundMusic->volume());
  updateSystem.AddToUpdate(fader.shared_from_this());
  // Cleared last, as the fade above needs the track's source and volume. From here a new track can
  // start while the old one is still fading.
  backgroundMusic = nullptr;
}

void SoundManager::MixToNewBackgroundMusic(std::string_view clipPath, float musicVolume) {
  MixToNewBackgroundMusic(clipPath, soundParameters.fadeInCurve, soundParameters.musicMixTime, musicVolume);
}

void SoundManager::MixToNewBackgroundMusic(std::string_view clipPath, const engine::AnimationCurve& curve, float time,
                                           float musicVolume) {
  if (!backgroundMusic) {
    SetNewBackgroundMusic(clipPath, curve, time, musicVolume);
    return;
  }
  if (IsBackgroundPath(clipPath)) return;
  // Played through PlayTrack rather than StartBackgroundTrack, which would stop the old track.
  // Until this succeeds the current one is untouched.
  SoundObject* track = PlayTrack(clipPath);
  if (track == nullptr) return;
  // Keeps hold of the old sound object before backgroundMusic is pointed at the new one.
  SoundObject& previous = *backgroundMusic;
  backgroundMusic = track;
  MusicMixer& mixer = GetMusicMixer();
  // musicVolume is the target of the new track only; the old one fades down from its own volume
  // and is then stopped and cleared.
  mixer.MixTracks(*previous.audioSource(), *track->audioSource(), curve, time, musicVolume, true);
  updateSystem.AddToUpdate(mixer.shared_from_this());
}

void SoundManager::SetBackgroundMusicVolume(float volume) {
  if (backgroundMusic) backgroundMusic->SetVolume(volume);
}

void SoundManager::SetBackgroundMusicVolumeWithSoundLvl(float volume) { SetBackgroundMusicVolume(volume * MUSIC_SOUND_LVL); }

void SoundManager::ChangeBackgroundMusicVolume(float byTime, float toVolume) {
  FadeBackgroundMusicVolume(engine::AnimationCurve::LinearZeroToOne(), byTime, toVolume, true);
}

void SoundManager::FadeBackgroundMusicVolume(const engine::AnimationCurve& byCurve, float byTime) {
  MusicFader& fader = GetMusicFader();
  // With a level of 1 the curve's values are the volumes themselves, whatever the track's volume
  // was before.
  fader.FadeAudioSource(*backgroundMusic->audioSource(), byCurve, byTime, true, false, 1.0f);
  updateSystem.AddToUpdate(fader.shared_from_this());
}

void SoundManager::FadeBackgroundMusicVolume(const engine::AnimationCurve& byCurve, float byTime, float toVolume,
                                             bool forward) {
  // The range runs from the present volume to the target: from 0.2 to 0.8, a linear curve gives
  // 0.5 halfway. With forward false the fade begins at toVolume and returns to the present volume.
  auto fadeParams = std::make_shared<FadeParamsWithLerp>(byCurve, FloatRange(backgroundMusic->volume(), toVolume));
  FadeBackgroundMusicVolume(std::move(fadeParams), byTime, forward);
}

void SoundManager::FadeBackgroundMusicVolume(std::shared_ptr<const FadeParamsBase> fadeParams, float byTime, bool forward) {
  MusicFader& fader = GetMusicFader();
  // The parameters yield the final volume, so the level is 1. The fader shares ownership of them,
  // which keeps them alive after the caller returns.
  fader.FadeAudioSource(*backgroundMusic->audioSource(), std::move(fadeParams), byTime, forward, false, 1.0f);
  updateSystem.AddToUpdate(fader.shared_from_this());
}

void SoundManager::SetAudioMixerGroupForBackgroundMusic(std::shared_ptr<engine::AudioMixerGroup> group) {
  backgroundMusic->audioSource()->SetOutputAudioMixerGroup(std::move(group));
}

void SoundManager::ClearAudioMixerGroupForBackgroundMusic() {
  if (backgroundMusic) backgroundMusic->audioSource()->SetOutputAudioMixerGroup(nullptr);
}

}  // namespace framework
