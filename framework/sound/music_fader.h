#pragma once
// Fades one audio source's volume along a curve over a time, forwards (fade in) or backwards (fade
// out), ticked on an update layer and pooled. A newer fade of the same source stops the older one
// without its completion.
#include <memory>
#include <unordered_map>

#include "engine/audio/audio_source.h"
#include "engine/curve/animation_curve.h"
#include "framework/pools/pool_object.h"
#include "framework/sound/fade_params.h"
#include "framework/timers/base_timer.h"
#include "framework/update/updatable.h"
#include "framework/utils/callback.h"

namespace framework {

class MusicFader final : public IPoolObject, public IUpdatable, public std::enable_shared_from_this<MusicFader> {
 public:
  using FadeCompleted = Callback<void(engine::AudioSource&)>;

  MusicFader() = default;
  ~MusicFader() override;
  MusicFader(const MusicFader&) = delete;
  MusicFader& operator=(const MusicFader&) = delete;

  void Init() override {}
  bool CanBeUsed() const override { return !timer.IsActive(); }
  bool CanBeRemovedFromUpdate() const override { return !timer.IsActive(); }
  void UpdateObject(float deltaTime) override;
  // Ends the fade where it stands: no completion, the source keeps its volume.
  void ForceStop();

  // volume = fadeParams.Evaluate(forward ? progress : 1 - progress) × soundLevel, applied at once
  // and on every tick; at the end the source is stopped and its clip cleared when asked.
  void FadeAudioSource(engine::AudioSource& audioSource, std::shared_ptr<const FadeParamsBase> fadeParams, float overTime,
                       bool animateForward, bool clearSourceAtTheEnd, float soundLevel);
  // The same along a plain curve (kept in this fader's own parameters, made once).
  void FadeAudioSource(engine::AudioSource& audioSource, const engine::AnimationCurve& curve, float overTime,
                       bool animateForward, bool clearSourceAtTheEnd, float soundLevel);
  // Called once with the source when the current fade completes. Starting a fade clears it.
  void SetOnFadeCompleted(FadeCompleted onFadeCompleted_) { onFadeCompleted = std::move(onFadeCompleted_); }

  bool IsActive() const { return timer.IsActive(); }
  // Elapsed ÷ duration; may pass 1 on the last tick.
  float fadeProgress() const { return fadeProgress_; }
  engine::AudioSource* audioSource() const { return audioSource_.get(); }
  // The fader working on a source now, or null.
  static MusicFader* FaderOf(const engine::AudioSource& source);

 private:
  void FadeCompletedStep();
  void UpdateVolumeChange();
  void Forget();

  FadeCompleted onFadeCompleted;
  engine::Ref<engine::AudioSource> audioSource_;
  int audioSourceId_ = 0;
  std::shared_ptr<const FadeParamsBase> fadeParams;
  std::shared_ptr<FadeParamsBase> ownCurveParams_;
  BaseTimer timer;
  float fadeProgress_ = 0.0f;
  bool forward = true;
  bool clearSourceAtTheEnd_ = false;
  float soundLevel_ = 1.0f;

  // Audio source instance id -> the fader working on it. Never destroyed, so faders that a static
  // owner releases at exit can still leave it.
  static std::unordered_map<int, MusicFader*>& AudioSourceToMusicFaderMap();
};

}  // namespace framework
