#pragma once
// The mixing side of the audio system: a fixed set of channels (one per playing source, each with
// its clip voice and its one-shot voices) rendered into interleaved stereo floats. It learns what
// to play only from commands, so it can run on the audio thread while the game runs on the main
// thread; Render never allocates, locks or frees a clip.
#include <atomic>
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spsc_queue.h"

namespace engine {

struct AudioCommand {
  enum class Kind : uint8_t { None, PlayClip, StopClip, SetParams, PlayOneShot, StopOneShots };
  Kind kind = Kind::None;
  uint16_t channel = 0;
  AudioClipPtr clip;      // PlayClip, PlayOneShot
  double startSeconds = 0.0;  // PlayClip: position in the clip
  float gain = 1.0f;      // SetParams: the channel's linear gain; PlayOneShot: the shot's own scale
  float pitch = 1.0f;     // SetParams
  bool loop = false;      // SetParams
  bool paused = false;    // SetParams
};

class VoiceMixer {
 public:
  static constexpr int kChannels = 256;
  static constexpr int kOneShotVoices = 128;
  // A sum louder than the ceiling turns the whole mix down at once, so that it never clips; the gain
  // holds a little (longer than a low tone's cycle, so its shape survives), then comes back over
  // about the release time. The ceiling sits just under full scale, so a run of rising peaks never
  // sits flat at full scale.
  static constexpr float kLimiterCeiling = 0.98f;
  static constexpr float kLimiterHoldSeconds = 0.03f;
  static constexpr float kLimiterReleaseSeconds = 0.25f;
  using CommandQueue = SpscQueue<AudioCommand, 4096>;
  // Clips the mixer has let go, handed back so that the main thread frees them.
  using ReleaseQueue = SpscQueue<AudioClipPtr, 1024>;

  VoiceMixer(int sampleRate, CommandQueue& commands, ReleaseQueue& released);

  int sampleRate() const { return sampleRate_; }
  // Applies the queued commands, then mixes `frames` stereo frames into `out` (overwritten).
  void Render(float* out, int frames);
  // Frames rendered so far; written by the rendering thread, read by any.
  int64_t framesRendered() const { return framesRendered_.load(std::memory_order_acquire); }
  // Voices that sounded in the last Render.
  int activeVoices() const { return activeVoices_.load(std::memory_order_relaxed); }

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0.0;  // in clip frames
    float gainScale = 1.0f;
  };
  struct Channel {
    Voice clip;
    float gain = 0.0f;
    float renderedGain = 0.0f;  // where the last buffer's ramp ended
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
    bool playing = false;
  };
  struct OneShot {
    Voice voice;
    int channel = -1;  // -1: free
  };

  void Apply(AudioCommand& command);
  void Release(AudioClipPtr& clip);
  // Mixes one voice with a gain ramp; returns false once a non-looping voice has run out.
  bool MixVoice(Voice& voice, float pitch, bool loop, float gainFrom, float gainTo, float* out, int frames);
  void Limit(float* out, int frames);

  int sampleRate_;
  float limiterRelease_;  // share of the way back to full gain per frame
  int limiterHoldFrames_;
  float limiterGain_ = 1.0f;
  int limiterHoldLeft_ = 0;
  CommandQueue& commands_;
  ReleaseQueue& released_;
  Channel channels_[kChannels];
  OneShot oneShots_[kOneShotVoices];
  std::atomic<int64_t> framesRendered_{0};
  std::atomic<int> activeVoices_{0};
};

}  // namespace engine
