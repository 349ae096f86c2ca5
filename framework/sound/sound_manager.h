#pragma once
// The game's one sound player. It plays clips (named by their path under "Sounds") on pooled audio
// sources under a root object that survives scene loads, routes each clip to a mixer group with a
// volume factor from the sound settings asset, keeps one background music track that it replaces,
// fades and cross-mixes, pauses and resumes sounds, mutes sound and music through the mixer's
// exposed volumes and switches snapshots. Fades tick on the update layer given at creation.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "framework/pools/component_object_pool.h"
#include "framework/pools/object_pool.h"
#include "framework/sound/fade_params.h"
#include "framework/sound/music_fader.h"
#include "framework/sound/music_mixer.h"
#include "framework/sound/sound_object.h"
#include "framework/sound/sound_params_asset.h"
#include "framework/sound/sound_parameters.h"
#include "framework/sound/sound_play_parameters.h"
#include "framework/update/updatable.h"

namespace framework {

class SoundManager {
 public:
  static constexpr float MUSIC_SOUND_LVL = 1.0f;
  static constexpr float DefaultAudioSnapshotTransitionTime = 0.15f;
  static constexpr const char* SoundsResourceFolderPath = "Sounds";
  static constexpr const char* kRootObjectName = "<<--SOUNDS-->>";

  class SoundParameters final : public ISoundParameters {
   public:
    SoundParameters(std::shared_ptr<engine::AudioMixerGroup> group, float volume)
        : m_AudioMixerGroup(std::move(group)), m_Volume(volume) {}
    const std::shared_ptr<engine::AudioMixerGroup>& audioMixerGroup() const override { return m_AudioMixerGroup; }
    float volume() const override { return m_Volume; }

   private:
    std::shared_ptr<engine::AudioMixerGroup> m_AudioMixerGroup;
    float m_Volume;
  };

  // Makes the manager when there is none (fades then tick on `updater`); otherwise nothing.
  // Needs the current Engine and ResourceStore.
  static void Create(IUpdater& updater);
  // Null before Create and after OnGameReset.
  static SoundManager* Instance() { return s_Instance.get(); }

  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Settings and mixer.
  void SetSoundMuted(bool isMuted);
  void SetMusicMuted(bool isMuted);
  // Always over DefaultAudioSnapshotTransitionTime; a null snapshot is ignored.
  void SetActiveAudioMixerSnapshot(engine::AudioMixerSnapshot* snapshot, float transitionTime);
  // The listener volume: 1 or 0.
  static void ToggleMusicAndSounds(bool enable);
  // Frees the paused list (without resuming), destroys every pooled sound object, empties the pools
  // and ends the manager: Instance() is null afterwards and this object is gone.
  void OnGameReset();

  // Clips and sounds. A clip that does not load is cached as missing and logged once.
  engine::AudioClipPtr GetClip(std::string_view clipFilePath);
  // Loads every clip under "Sounds/<folder>" now, so that playing one later reads no file.
  void PreloadClips(std::string_view folder);
  // Keeps at least `count` pooled sound objects, so that many sounds start without making one.
  void ReserveSoundObjects(int count) { audioSourcesPool.Reserve(count); }
  // 0 for a missing clip.
  float GetClipLengthInSecondsByClipPath(std::string_view clipPath);
  // Null for an empty path. The returned object stays in the pool: stop or fade it, don't keep it
  // past its sound.
  SoundObject* PlaySoundByClipPath(std::string_view clipFilePath);
  SoundObject* PlaySoundByClipPath(std::string_view clipFilePath, const SoundPlayParameters& soundPlayParameters);
  SoundObject* PlaySoundLoopedByClipPath(std::string_view clipPath, float volume);
  // Fades the source in along `curve` up to `soundLevel`; `onComplete` (may be null) gets the source.
  void ApplyFadeToSound(engine::AudioSource& audioSource, const engine::AnimationCurve& curve, float overTime,
                        MusicFader::FadeCompleted onComplete, float soundLevel);
  MusicMixer& GetMusicMixer();
  MusicFader& GetMusicFader();

  // Pausing.
  void PauseAll();
  // Pauses every playing sound but the background track; sounds paused before stay in the list.
  void PauseAllExceptBackground();
  void ResumeAllPaused();
  void FreePausedSounds();

  // Background music; tracks are told apart by clip path.
  bool IsAnyBackgroundMusicPlaying() const { return static_cast<bool>(backgroundMusic); }
  float CurrentBackgroundMusicVolume() const { return backgroundMusic ? backgroundMusic->volume() : 1.0f; }
  bool IsCurrentlyPlayingBackgroundMusic(std::string_view clipName) const;
  void SetNewBackgroundMusicIfNone(std::string_view clipPath);
  // Nothing when that path is the track already. An empty path or a clip that does not load ends
  // with no track.
  void SetNewBackgroundMusic(std::string_view clipPath, float volume);
  void SetNewBackgroundMusic(std::string_view clipPath, const engine::AnimationCurve& fadeInCurve, float fadeInTime,
                             float volume);
  // The track is forgotten at once and fades out on its own.
  void FadeOutBackgroundMusic(float fadeOutTime);
  void FadeOutBackgroundMusic(const engine::AnimationCurve& curve, float fadeOutTime);
  // Cross-mixes to the new path (a fade-in when there is no track). An unplayable path leaves the
  // current track as it is.
  void MixToNewBackgroundMusic(std::string_view clipPath, float musicVolume);
  void MixToNewBackgroundMusic(std::string_view clipPath, const engine::AnimationCurve& curve, float time,
                               float musicVolume);
  void SetBackgroundMusicVolume(float volume);
  void SetBackgroundMusicVolumeWithSoundLvl(float volume);
  // The next four throw engine::NullReferenceError when there is no track.
  void ChangeBackgroundMusicVolume(float byTime, float toVolume);
  void FadeBackgroundMusicVolume(const engine::AnimationCurve& byCurve, float byTime);
  void FadeBackgroundMusicVolume(const engine::AnimationCurve& byCurve, float byTime, float toVolume, bool forward);
  void FadeBackgroundMusicVolume(std::shared_ptr<const FadeParamsBase> fadeParams, float byTime, bool forward);
  void SetAudioMixerGroupForBackgroundMusic(std::shared_ptr<engine::AudioMixerGroup> group);
  void ClearAudioMixerGroupForBackgroundMusic();

  // For inspection.
  const ComponentObjectPool<SoundObject>& soundObjectsPool() const { return audioSourcesPool; }
  const ObjectPool<MusicMixer>& musicMixers() const { return musicMixersPool; }
  SoundObject* backgroundMusicObject() const { return backgroundMusic.get(); }
  bool isSoundMuted() const { return isSoundMuted_; }
  bool isMusicMuted() const { return isMusicMuted_; }

 private:
  explicit SoundManager(IUpdater& updater);
  const ISoundParameters& RoutingOf(std::string_view clipPath) const;
  void SetupVolumeParameters();
  // The path played looped at full volume; null for an empty path or a clip that does not load.
  SoundObject* PlayTrack(std::string_view clipPath);
  // Stops the track and plays the path as the new one; null (and no track) when unplayable.
  SoundObject* StartBackgroundTrack(std::string_view clipPath);
  bool IsBackgroundPath(std::string_view clipPath) const;

  static inline std::unique_ptr<SoundManager> s_Instance;

  IUpdater& updateSystem;
  engine::Ref<engine::GameObject> root_;
  ComponentObjectPool<SoundObject> audioSourcesPool;
  ObjectPool<MusicMixer> musicMixersPool;
  ObjectPool<MusicFader> musicFadersPool;
  SoundParamsAsset& soundParameters;
  SoundParameters defaultSoundParameters;
  std::map<std::string, engine::AudioClipPtr, std::less<>> loadedClips;
  std::map<std::string, const ISoundParameters*, std::less<>> audioParametersToSoundNameMap;
  std::vector<engine::Ref<SoundObject>> paused;
  engine::Ref<SoundObject> backgroundMusic;
  bool isSoundMuted_ = false;
  bool isMusicMuted_ = false;
};

}  // namespace framework
