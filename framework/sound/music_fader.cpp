/*
 * Drives a source's volume from a timer, using a static map from source instance id to fader so
 * that one source has one registered fader. Starting a fade stops an active fader found there,
 * registers this one, sets the first volume and then starts the timer. Each tick recomputes the
 * volume, and the tick that ends the timer leaves the map before the completion callback runs.
 */
#include "framework/sound/music_fader.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/string_format.h"

namespace framework {

std::unordered_map<int, MusicFader*>& MusicFader::AudioSourceToMusicFaderMap() {
  static auto* map = new std::unordered_map<int, MusicFader*>();
  return *map;
}

// The map holds raw pointers, so a fader has to leave it before its memory goes.
MusicFader::~MusicFader() { Forget(); }

MusicFader* MusicFader::FaderOf(const engine::AudioSource& source) {
  const auto it = AudioSourceToMusicFaderMap().find(source.instanceId());
  return it != AudioSourceToMusicFaderMap().end() ? it->second : nullptr;
}

// Removes this fader's entry, leaving one that another fader has taken over.
void MusicFader::Forget() {
  // Looks up by the stored id, which still works once the source itself is gone.
  const auto it = AudioSourceToMusicFaderMap().find(audioSourceId_);
  if (it != AudioSourceToMusicFaderMap().end() && it->second == this) AudioSourceToMusicFaderMap().erase(it);
}

void MusicFader::ForceStop() {
  Forget();
  timer.Stop();
}

void MusicFader::FadeAudioSource(engine::AudioSource& audioSource, std::shared_ptr<const FadeParamsBase> fadeParams_,
                                 float overTime, bool animateForward, bool clearSourceAtTheEnd, float soundLevel) {
  if (MusicFader* other = FaderOf(audioSource)) {
    // The fader found may be this one, restarted on its own source; it is stopped and registered
    // again below.
    if (other->IsActive()) {
      other->ForceStop();
    } else {
      engine::Log::Error(engine::Format("This can't be happing. {0} {1}", audioSource.gameObject().name(),
                                        audioSource.clip() ? audioSource.clip()->name() : std::string()));
      AudioSourceToMusicFaderMap().erase(audioSource.instanceId());
    }
  }
  if (IsActive()) ForceStop();  // this fader leaves the source it was fading
  audioSource_ = &audioSource;
  audioSourceId_ = audioSource.instanceId();
  AudioSourceToMusicFaderMap()[audioSourceId_] = this;
  soundLevel_ = soundLevel;
  clearSourceAtTheEnd_ = clearSourceAtTheEnd;
  forward = animateForward;
  onFadeCompleted = nullptr;
  fadeProgress_ = 0.0f;
  fadeParams = std::move(fadeParams_);
  // Sets the starting level now rather than on the first tick, so it needs the progress,
  // direction, level and parameters assigned above.
  UpdateVolumeChange();
  timer.Start(overTime);
}

void MusicFader::FadeAudioSource(engine::AudioSource& audioSource, const engine::AnimationCurve& curve, float overTime,
                                 bool animateForward, bool clearSourceAtTheEnd, float soundLevel) {
  if (!ownCurveParams_) ownCurveParams_ = std::make_shared<FadeParamsBase>();
  ownCurveParams_->fadeCurve = curve;
  FadeAudioSource(audioSource, ownCurveParams_, overTime, animateForward, clearSourceAtTheEnd, soundLevel);
}

void MusicFader::UpdateObject(float deltaTime) {
  if (!timer.IsActive()) return;
  if (!audioSource_) {  // the source went with its object: nothing left to fade
    ForceStop();
    return;
  }
  const bool ended = timer.Update(deltaTime);
  // A zero-length fade is complete at once rather than at progress 0/0.
  fadeProgress_ = timer.GetTime() > 0.0f ? timer.Progress() : 1.0f;
  UpdateVolumeChange();
  if (ended) FadeCompletedStep();
}

void MusicFader::UpdateVolumeChange() {
  // A backward fade reads the curve from its end: at progress 0.25 it evaluates 0.75, which on a
  // linear curve with level 0.8 gives 0.6.
  audioSource_->SetVolume(fadeParams->Evaluate(forward ? fadeProgress_ : 1.0f - fadeProgress_) * soundLevel_);
}

void MusicFader::FadeCompletedStep() {
  Forget();
  engine::AudioSource& source = *audioSource_;
  if (clearSourceAtTheEnd_) {
    source.Stop();
    source.SetClip(nullptr);
  }
  if (!onFadeCompleted) return;
  // Moved out before the call, so the callback can start another fade on this fader and set a new
  // callback without losing it.
  FadeCompleted callback = std::move(onFadeCompleted);
  onFadeCompleted = nullptr;
  callback(source);
}

}  // namespace framework
