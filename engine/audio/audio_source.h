#pragma once
// Playback state of one sound emitter. The audio backend mixes what is playing and reports the time
// it played through Advance; without a backend the state just holds still.
//
// Play restarts the clip; Pause keeps the position and reads as not playing until UnPause; Stop
// rewinds. One-shots play over the clip on the same source and end on their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  struct OneShot {
    std::shared_ptr<const AudioClip> clip;
    float volumeScale;
    float time;  // seconds played
  };

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  // 0..1; values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Playback rate, -3..3; values outside are clamped.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Plays the clip whenever the component becomes enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }
  // Position in the clip, seconds.
  float time() const { return time_; }
  void SetTime(float seconds);

  // The clip or a one-shot is sounding (a paused source is not playing).
  bool isPlaying() const { return !paused_ && (clipPlaying_ || !oneShots_.empty()); }
  bool isPaused() const { return paused_; }
  // The clip itself (one-shots aside) is playing or paused mid-way.
  bool isClipPlaying() const { return clipPlaying_; }
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // PlayOneShot calls so far; the mixer tells new shots from old ones by it.
  uint32_t oneShotsStarted() const { return oneShotsStarted_; }

  // Without a clip nothing plays.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  // Called by the audio backend after mixing `seconds` of output: moves the clip and the one-shots
  // on at the pitch's rate, wraps a looping clip and ends what has run out.
  void Advance(float seconds);

  // The sources that are enabled and active, in enable order: what the audio backend mixes.
  static const std::vector<AudioSource*>& Enabled();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  std::shared_ptr<AudioMixerGroup> output_;
  float time_ = 0.0f;
  bool clipPlaying_ = false;
  bool paused_ = false;
  std::vector<OneShot> oneShots_;
  uint32_t oneShotsStarted_ = 0;
};

}  // namespace engine
