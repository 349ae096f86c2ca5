#pragma once
// Cross-mixes two tracks: the previous one fades out from its current volume while the current one
// fades in, both along one curve over one time. Ticked on an update layer and pooled.
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/curve/animation_curve.h"
#include "framework/pools/pool_object.h"
#include "framework/sound/music_fader.h"
#include "framework/update/updatable.h"

namespace framework {

class MusicMixer final : public IPoolObject, public IUpdatable, public std::enable_shared_from_this<MusicMixer> {
 public:
  MusicMixer() : previousMusicFader(std::make_unique<MusicFader>()), currentMusicFader(std::make_unique<MusicFader>()) {}

  void Init() override {}
  bool CanBeUsed() const override { return !IsActive(); }
  bool CanBeRemovedFromUpdate() const override { return !IsActive(); }
  // The previous track's fader, then the current one's.
  void UpdateObject(float deltaTime) override;

  void MixTracks(engine::AudioSource& previous, engine::AudioSource& current, const engine::AnimationCurve& fadeInCurve,
                 float overTime, float soundLevel, bool clearPreviousAtTheEnd);

  bool IsActive() const { return previousMusicFader->IsActive() || currentMusicFader->IsActive(); }
  const MusicFader& previousFader() const { return *previousMusicFader; }
  const MusicFader& currentFader() const { return *currentMusicFader; }

 private:
  std::unique_ptr<MusicFader> previousMusicFader;
  std::unique_ptr<MusicFader> currentMusicFader;
};

}  // namespace framework
