/*
 * Turns queued commands into interleaved stereo sound. Each Render call drains the queue through
 * Apply, clears the buffer, adds the one-shots and then the channel clips through MixVoice, and
 * sends the sum through Limit. A one-shot has its own position but takes pitch, pause and gain
 * ramp from its channel. Channel, voice and limiter state carries over between calls without a
 * lock, so only one thread at a time may render; the two counters are atomic for outside readers.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// After the release time the gap to full gain has shrunk to exp(-5), under 1%. At 48000 Hz that is
// 12000 frames, a share of about 0.0004 per frame, and the hold is about 1440 frames.
VoiceMixer::VoiceMixer(int sampleRate, CommandQueue& commands, ReleaseQueue& released)
    : sampleRate_(sampleRate),
      limiterRelease_(1.0f - std::exp(-5.0f / (kLimiterReleaseSeconds * static_cast<float>(sampleRate)))),
      limiterHoldFrames_(static_cast<int>(kLimiterHoldSeconds * static_cast<float>(sampleRate))),
      commands_(commands),
      released_(released) {}

void VoiceMixer::Release(AudioClipPtr& clip) {
  if (clip == nullptr) return;
  if (!released_.TryPush(std::move(clip))) clip.reset();  // queue full: rare, free it here
}

void VoiceMixer::Apply(AudioCommand& command) {
  if (command.channel >= kChannels) {
    Release(command.clip);
    return;
  }
  Channel& channel = channels_[command.channel];
  switch (command.kind) {
    case AudioCommand::Kind::PlayClip:
      Release(channel.clip.clip);
      channel.clip.clip = std::move(command.clip);
      // Seconds become clip frames: 1.5 s into a 44100 Hz clip is 66150. A start past the end is
      // left for MixVoice, which wraps it or ends the voice.
      channel.clip.position = channel.clip.clip ? command.startSeconds * channel.clip.clip->frequency() : 0.0;
      channel.playing = channel.clip.clip != nullptr;
      channel.renderedGain = channel.gain;  // clips start from silence by themselves: no fade-in
      break;
    case AudioCommand::Kind::StopClip:
      channel.playing = false;
      Release(channel.clip.clip);
      break;
    case AudioCommand::Kind::SetParams:
      channel.gain = command.gain;
      channel.pitch = command.pitch;
      channel.loop = command.loop;
      // Render leaves a paused channel's renderedGain alone, so this zero lasts until the channel
      // resumes.
      if (command.paused && !channel.paused) channel.renderedGain = 0.0f;  // resume ramps in
      channel.paused = command.paused;
      break;
    case AudioCommand::Kind::PlayOneShot:
      for (OneShot& shot : oneShots_) {
        if (shot.channel >= 0) continue;
        shot.channel = command.channel;
        shot.voice.clip = std::move(command.clip);
        shot.voice.position = 0.0;
        shot.voice.gainScale = command.gain;
        // Leaves only the for loop, so the Release below also runs after a successful start; it
        // then relies on the move having left command.clip null.
        break;
      }
      Release(command.clip);  // no free voice: the shot is dropped
      break;
    case AudioCommand::Kind::StopOneShots:
      for (OneShot& shot : oneShots_) {
        if (shot.channel != command.channel) continue;
        shot.channel = -1;
        Release(shot.voice.clip);
      }
      break;
    case AudioCommand::Kind::None:
      break;
  }
}

bool VoiceMixer::MixVoice(Voice& voice, float pitch, bool loop, float gainFrom, float gainTo, float* out, int frames) {
  const AudioClip& clip = *voice.clip;
  const int length = clip.samples();
  if (length == 0) return false;
  const float* data = clip.data();
  const bool stereo = clip.channels() == 2;
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix moves on by
  // 0.91875.
  const double step = static_cast<double>(pitch) * clip.frequency() / sampleRate_;
  const float gainStep = (gainTo - gainFrom) / static_cast<float>(frames);
  double position = voice.position;
  // The position must still advance, so that a voice faded back in is where it would have been if
  // heard.
  if (gainFrom == 0.0f && gainTo == 0.0f) {  // silent (a faded-out engine band): only move on
    position += step * frames;
    if (position >= length || position < 0.0) {
      if (!loop) return false;
      position = std::fmod(position, static_cast<double>(length));
      if (position < 0.0) position += length;
    }
    voice.position = position;
    return true;
  }
  for (int i = 0; i < frames; ++i) {
    if (position >= length || position < 0.0) {
      if (!loop) return false;
      // fmod takes off any number of whole laps but keeps the sign: with length 100, 250 becomes
      // 50, while -30 stays -30 and needs the added length to become 70.
      position = std::fmod(position, static_cast<double>(length));
      if (position < 0.0) position += length;
    }
    const int i0 = static_cast<int>(position);
    // The last frame blends towards frame 0 when looping; otherwise -1 stands for silence after
    // the end.
    const int i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : -1);
    const float frac = static_cast<float>(position - i0);
    // Counting from i + 1 makes the last frame land on gainTo, where the next buffer's ramp
    // starts: 0 to 1 over 4 frames gives 0.25, 0.5, 0.75, 1.
    const float gain = gainFrom + gainStep * static_cast<float>(i + 1);
    if (stereo) {
      float l0 = data[2 * i0], r0 = data[2 * i0 + 1];
      float l1 = i1 >= 0 ? data[2 * i1] : 0.0f, r1 = i1 >= 0 ? data[2 * i1 + 1] : 0.0f;
      out[2 * i] += (l0 + (l1 - l0) * frac) * gain;
      out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gain;
    } else {
      float s0 = data[i0], s1 = i1 >= 0 ? data[i1] : 0.0f;
      float s = (s0 + (s1 - s0) * frac) * gain;
      out[2 * i] += s;
      out[2 * i + 1] += s;
    }
    position += step;
  }
  voice.position = position;
  return true;
}

// Instant attack: the frame that would pass the ceiling is already scaled down; clipping would
// flatten the waveform instead, which sounds far worse than a brief dip in level.
void VoiceMixer::Limit(float* out, int frames) {
  float gain = limiterGain_;
  int hold = limiterHoldLeft_;
  for (int i = 0; i < frames; ++i) {
    // The gain climbs back only once the hold has run out.
    if (hold > 0)
      --hold;
    else
      gain += (1.0f - gain) * limiterRelease_;
    const float peak = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
    // A peak of 1.96 sets the gain to 0.5. Both sides share it, which keeps the stereo balance,
    // and each new overshoot restarts the hold.
    if (peak * gain > kLimiterCeiling) {
      gain = kLimiterCeiling / peak;
      hold = limiterHoldFrames_;
    }
    out[2 * i] = std::clamp(out[2 * i] * gain, -1.0f, 1.0f);  // the clamp only catches rounding
    out[2 * i + 1] = std::clamp(out[2 * i + 1] * gain, -1.0f, 1.0f);
  }
  limiterGain_ = gain;
  limiterHoldLeft_ = hold;
}

void VoiceMixer::Render(float* out, int frames) {
  AudioCommand command;
  while (commands_.TryPop(command)) Apply(command);
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  int active = 0;
  // MixVoice divides by frames, so it must not see 0; commands are applied even then.
  if (frames > 0) {
    for (OneShot& shot : oneShots_) {  // before the channels move their ramps on
      if (shot.channel < 0) continue;
      Channel& channel = channels_[shot.channel];
      if (channel.paused) continue;
      ++active;
      float scale = shot.voice.gainScale;
      if (!MixVoice(shot.voice, channel.pitch, false, channel.renderedGain * scale, channel.gain * scale, out, frames)) {
        shot.channel = -1;
        Release(shot.voice.clip);
      }
    }
    for (Channel& channel : channels_) {
      if (channel.playing && !channel.paused) {
        ++active;
        if (!MixVoice(channel.clip, channel.pitch, channel.loop, channel.renderedGain, channel.gain, out, frames)) {
          channel.playing = false;
          Release(channel.clip.clip);
        }
      }
      // Done for channels without a playing clip too, since their one-shots follow the same ramp.
      if (!channel.paused) channel.renderedGain = channel.gain;
    }
    Limit(out, frames);
  }
  activeVoices_.store(active, std::memory_order_relaxed);
  // The release half pairs with the acquire load in framesRendered().
  framesRendered_.fetch_add(frames, std::memory_order_acq_rel);
}

}  // namespace engine
