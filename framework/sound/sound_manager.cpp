/*
 * Owns the single manager, its pools of sound objects, mixers and faders, its clip cache and its
 * list of paused sounds. Playing a path finds its routing and its cached clip, scales the volume
 * and hands both to a pooled sound object. Fades and mixes are taken from their pools, started,
 * and then added to the update layer, which ticks them. Mute flags are kept here and written to
 * the mixer as a whole on each change.
 */
#include "framework/sound/sound_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/resources/resource_store.h"
#include "framework/utils/static_instances.h"

namespace framework {
namespace {

engine::GameObject* CreateRoot() {
  engine::GameObject* root = engine::GameObject::Create(SoundManager::kRootObjectName);
  engine::Engine::Current().DontDestroyOnLoad(*root);
  return root;
}

// The pool calls this lambda for a new object and passes the parent to put it under.
ObjectTemplate SoundObjectTemplate() {
  return {"SoundObject", [](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("SoundObject", parent);
            object->AddComponent<SoundObject>();
            return object;
          }};
}

}  // namespace

void SoundManager::Create(IUpdater& updater) {
  if (s_Instance) return;
  // The constructor is private, so std::make_unique could not call it.
  s_Instance.reset(new SoundManager(updater));
  StaticInstances::OnCreated([] { s_Instance.reset(); });
}

// Members are initialized in declaration order, and two depend on it: the sound pool needs root_,
// and the default routing needs soundParameters. The default factor of 1 leaves a clip's volume
// unchanged.
SoundManager::SoundManager(IUpdater& updater)
    : updateSystem(updater),
      root_(CreateRoot()),
      audioSourcesPool(SoundObjectTemplate(), &root_->transform(), 3),
      musicMixersPool(1, [] { return std::make_shared<MusicMixer>(); }),
      musicFadersPool(1, [] { return std::make_shared<MusicFader>(); }),
      soundParameters(SoundParamsAsset::Instance()),
      defaultSoundParameters(soundParameters.defaultAudioMixerGroupForSounds.group, 1.0f) {
  // The first map that lists a path routes it.
  for (const AudioMixerToSoundsMap& map : soundParameters.audioMixersData)
    for (const std::string& path : map.sounds) audioParametersToSoundNameMap.try_emplace(path, &map);
}

SoundManager::~SoundManager() = default;

void SoundManager::SetSoundMuted(bool isMuted) {
  isSoundMuted_ = isMuted;
  SetupVolumeParameters();
}

void SoundManager::SetMusicMuted(bool isMuted) {
  isMusicMuted_ = isMuted;
  SetupVolumeParameters();
}

// Muting sound silences the effects only while music plays on; muting both silences the master.
void SoundManager::SetupVolumeParameters() {
  // The mixer is reached through the default group. Without one the flags are still stored, but no
  // level changes.
  const auto& group = soundParameters.defaultAudioMixerGroupForSounds.group;
  engine::AudioMixer* mixer = group ? group->audioMixer() : nullptr;
  if (mixer == nullptr) return;
  // Levels are in decibels, so 0 means unchanged, not silent.
  constexpr float kOn = 0.0f, kOff = engine::AudioMixer::kSilentDb;
  // Only the master is written here; the music and effects levels keep their earlier values. That
  // does no harm, because leaving this state writes all three: with both muted, unmuting music
  // sets master and music to 0 dB and effects to silent.
  if (isSoundMuted_ && isMusicMuted_) {
    mixer->SetFloat(soundParameters.masterVolumeParameterName, kOff);
    return;
  }
  mixer->SetFloat(soundParameters.masterVolumeParameterName, kOn);
  mixer->SetFloat(soundParameters.musicVolumeParameterName, isMusicMuted_ ? kOff : kOn);
  mixer->SetFloat(soundParameters.sfxVolumeParameterName, isSoundMuted_ ? kOff : kOn);
}

void SoundManager::SetActiveAudioMixerSnapshot(engine::AudioMixerSnapshot* snapshot, float /*transitionTime*/) {
  if (snapshot != nullptr) snapshot->TransitionTo(DefaultAudioSnapshotTransitionTime);
}

void SoundManager::ToggleMusicAndSounds(bool enable) { engine::AudioListener::SetVolume(enable ? 1.0f : 0.0f); }

void SoundManager::OnGameReset() {
  // Runs first, while the paused sound objects still exist to have their flags cleared.
  FreePausedSounds();
  audioSourcesPool.ExecuteOnAll([](SoundObject& sound) { engine::Destroy(&sound.gameObject()); });
  audioSourcesPool.Clear();
  musicMixersPool.Clear();
  musicFadersPool.Clear();
  // Moving the pointer out makes Instance() null before the destructor runs. The manager dies when
  // this local goes out of scope, so no member may be used after this line.
  const std::unique_ptr<SoundManager> self = std::move(s_Instance);  // this object ends with the call
}

engine::AudioClipPtr SoundManager::GetClip(std::string_view clipFilePath) {
  if (const auto it = loadedClips.find(clipFilePath); it != loadedClips.end()) return it->second;
  // The cache key leaves out the folder: "Music/Theme" loads from "Sounds/Music/Theme" but is
  // stored as "Music/Theme".
  const std::string resourcePath = engine::Format("{0}/{1}", SoundsResourceFolderPath, clipFilePath);
  engine::AudioClipPtr clip = engine::ResourceStore::Current().Load<engine::AudioClip>(resourcePath);
  if (clip == nullptr) engine::Log::Warning(engine::Format("Sound clip {0} not found", resourcePath));
  // A null clip is stored too, so a later request for it returns at the lookup above.
  loadedClips.emplace(std::string(clipFilePath), clip);
  return clip;
}

void SoundManager::PreloadClips(std::string_view folder) {
  const std::string resourceFolder = engine::Format("{0}/{1}", SoundsResourceFolderPath, folder);
  // Listed paths include the root folder, which is cut off to get the key that playing uses:
  // "Sounds/Music/Theme" loses 7 characters and becomes "Music/Theme".
  const std::string prefix = std::string(SoundsResourceFolderPath) + "/";
  for (const std::string& path : engine::AudioClip::ListResources(engine::ResourceStore::Current(), resourceFolder))
    if (path.starts_with(prefix)) GetClip(std::string_view(path).substr(prefix.size()));
}

float SoundManager::GetClipLengthInSecondsByClipPath(std::string_view clipPath) {
  const engine::AudioClipPtr clip = GetClip(clipPath);
  return clip ? clip->length() : 0.0f;
}

// The map points at entries inside the settings asset, so that list must not be reallocated or
// shrunk while the manager lives.
const ISoundParameters& SoundManager::RoutingOf(std::string_view clipPath) const {
  const auto it = audioParametersToSoundNameMap.find(clipPath);
  return it != audioParametersToSoundNameMap.end() ? *it->second : defaultSoundParameters;
}

SoundObject* SoundManager::PlaySoundByClipPath(std::string_view clipFilePath) {
  return PlaySoundByClipPath(clipFilePath, SoundPlayParameters::Default());
}

SoundObject* SoundManager::PlaySoundByClipPath(std::string_view clipFilePath, const SoundPlayParameters& soundPlayParameters) {
  if (clipFilePath.empty()) return nullptr;
  const ISoundParameters& routing = RoutingOf(clipFilePath);
  // This may be null, and the sound object is still taken and returned; a caller that needs a real
  // clip checks audioClip(), as PlayTrack does.
  engine::AudioClipPtr clip = GetClip(clipFilePath);
  SoundPlayParameters parameters = soundPlayParameters;
  // Scales a copy, leaving the caller's parameters alone: a requested 0.5 with a routing factor of
  // 0.8 plays at 0.4.
  parameters.volume *= routing.volume();
  return audioSourcesPool.GetObjectFromPool()->PlayAudio(std::move(clip), clipFilePath, parameters,
                                                         routing.audioMixerGroup());
}

SoundObject* SoundManager::PlaySoundLoopedByClipPath(std::string_view clipPath, float volume) {
  return PlaySoundByClipPath(clipPath, SoundPlayParameters{true, volume, 1.0f});
}

void SoundManager::ApplyFadeToSound(engine::AudioSource& audioSource, const engine::AnimationCurve& curve, float overTime,
                                    MusicFader::FadeCompleted onComplete, float soundLevel) {
  MusicFader& fader = GetMusicFader();
  fader.FadeAudioSource(audioSource, curve, overTime, true, false, soundLevel);
  // Set after the fade has started, because starting one clears the callback.
  if (onComplete) fader.SetOnFadeCompleted(std::move(onComplete));
  updateSystem.AddToUpdate(fader.shared_from_this());
}

// Both getters return an object that reports itself usable until a fade starts on it. Start it
// right away, then add it to the update layer, which the getters don't do.
MusicMixer& SoundManager::GetMusicMixer() { return musicMixersPool.GetObjectFromPool(); }
MusicFader& SoundManager::GetMusicFader() { return musicFadersPool.GetObjectFromPool(); }

void SoundManager::PauseAll() {
  audioSourcesPool.ExecuteOnAll([this](SoundObject& sound) {
    if (!sound.isPlaying()) return;
    sound.TogglePauseState(true);
    // Stored as a Ref, so that resuming can skip a sound destroyed in the meantime.
    paused.emplace_back(&sound);
  });
}

void SoundManager::PauseAllExceptBackground() {
  // Null when there is no track; then no sound matches it and each playing one is paused.
  SoundObject* background = backgroundMusic.get();
  audioSourcesPool.ExecuteOnAll([this, background](SoundObject& sound) {
    if (&sound == background || !sound.isPlaying()) return;
    sound.TogglePauseState(true);
    paused.emplace_back(&sound);
  });
}

void SoundManager::ResumeAllPaused() {
  for (const engine::Ref<SoundObject>& sound : paused)
    if (sound) sound->TogglePauseState(false);
  paused.clear();
}

// Forgets the paused sounds without letting them play on, unlike ResumeAllPaused.
void SoundManager::FreePausedSounds() {
  for (const engine::Ref<SoundObject>& sound : paused)
    if (sound) sound->ClearPausedFlagWithoutUnpausing();
  paused.clear();
}

}  // namespace framework
