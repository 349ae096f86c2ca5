#pragma once
// The sound settings asset "Sounds/SoundParams": music fades, snapshots, the exposed volume names,
// and which mixer group (and volume factor) each clip goes to. Its group and snapshot names refer
// to the mixer asset "Sounds/MainMixer", which the asset loads and owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/curve/animation_curve.h"
#include "framework/sound/mixer_references.h"
#include "framework/sound/sound_parameters.h"

namespace framework {

class AudioMixerToSoundsMap final : public ISoundParameters {
 public:
  AudioMixerGroupReference audioMixer;
  float soundVolumeOverride = 1.0f;
  std::vector<std::string> sounds;  // clip paths under "Sounds"

  const std::shared_ptr<engine::AudioMixerGroup>& audioMixerGroup() const override { return audioMixer.group; }
  float volume() const override { return soundVolumeOverride; }

  template <class V>
  void visit(V& v) {
    v("audioMixer", audioMixer);
    v("soundVolumeOverride", soundVolumeOverride);
    v("sounds", sounds);
  }
};

class SoundParamsAsset {
 public:
  static constexpr const char* kResourcePath = "Sounds/SoundParams";
  static constexpr const char* kMixerResourcePath = "Sounds/MainMixer";

  // Loaded from the current resource store on first use, with its mixer, and kept for the run.
  // A missing or unreadable asset or mixer is logged; the settings are then empty (no groups).
  static SoundParamsAsset& Instance();

  float musicMixTime = 0.0f;
  engine::AnimationCurve fadeInCurve;
  AudioMixerSnapshotReference defaultSnapshot;
  AudioMixerSnapshotReference menuSnapshot;
  AudioMixerSnapshotReference inGameSnapshot;
  std::string masterVolumeParameterName;
  std::string musicVolumeParameterName;
  std::string sfxVolumeParameterName;
  AudioMixerGroupReference defaultAudioMixerGroupForSounds;
  std::vector<AudioMixerToSoundsMap> audioMixersData;

  // The mixer the names refer to; null when it could not be loaded.
  engine::AudioMixer* audioMixer() const { return mixer_.get(); }
  // Finds every named group and snapshot in `mixer` (logging unknown names) and keeps the mixer.
  void ResolveIn(std::unique_ptr<engine::AudioMixer> mixer);

  template <class V>
  void visit(V& v) {
    v("musicMixTime", musicMixTime);
    v("fadeInCurve", fadeInCurve);
    v("defaultSnapshot", defaultSnapshot);
    v("menuSnapshot", menuSnapshot);
    v("inGameSnapshot", inGameSnapshot);
    v("masterVolumeParameterName", masterVolumeParameterName);
    v("musicVolumeParameterName", musicVolumeParameterName);
    v("sfxVolumeParameterName", sfxVolumeParameterName);
    v("defaultAudioMixerGroupForSounds", defaultAudioMixerGroupForSounds);
    v("audioMixersData", audioMixersData);
  }

 private:
  std::shared_ptr<engine::AudioMixer> mixer_;
};

}  // namespace framework
