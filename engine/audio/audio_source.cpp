/*
 * Keeps a source's play position as plain state and produces no sound: the play calls set flags
 * and times, and Advance moves them by the time actually mixed. OnEnable and OnDisable keep a
 * shared list of enabled sources, which the audio system copies each frame. One-shots run beside
 * the clip with their own times.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, -3.0f, 3.0f); }

void AudioSource::SetTime(float seconds) {
  // Without a clip the length is 0, so the position can only become 0.
  const float length = clip_ ? clip_->length() : 0.0f;
  time_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::Play() {
  paused_ = false;
  time_ = 0.0f;
  clipPlaying_ = clip_ != nullptr;
}

void AudioSource::Pause() {
  if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Stop() {
  clipPlaying_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (clip == nullptr) return;
  oneShots_.push_back({std::move(clip), volumeScale, 0.0f});
  ++oneShotsStarted_;
}

void AudioSource::Advance(float seconds) {
  if (paused_) return;
  const float played = seconds * pitch_;
  if (clipPlaying_) {
    const float length = clip_ ? clip_->length() : 0.0f;
    time_ += played;
    if (time_ >= length || time_ < 0.0f) {
      if (loop_ && length > 0.0f) {
        // fmod keeps the sign, so reverse play needs the extra step: in a 2 s clip, -0.25 becomes
        // 1.75.
        time_ = std::fmod(time_, length);
        if (time_ < 0.0f) time_ += length;
      } else {
        clipPlaying_ = false;
        time_ = 0.0f;
      }
    }
  }
  // One-shots age by the absolute rate, so a negative pitch still ends them.
  for (OneShot& shot : oneShots_) shot.time += std::fabs(played);
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.time >= shot.clip->length(); });
}

namespace {
std::vector<AudioSource*>& EnabledSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}
}  // namespace

const std::vector<AudioSource*>& AudioSource::Enabled() { return EnabledSources(); }

void AudioSource::OnEnable() {
  EnabledSources().push_back(this);
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  std::erase(EnabledSources(), this);
  Stop();
}

}  // namespace engine
