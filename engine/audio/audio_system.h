#pragma once
// Plays the scene's AudioSource components. Once per frame (an end-of-frame hook) it reads every
// enabled source's state, gain (volume, mute, its mixer group's gain, the listener volume) and
// pitch, sends the changes to the mixing side as commands, and moves the sources on by the time
// that was mixed. Mixing runs on SDL's audio thread when a device opens; otherwise (tests, CI,
// SDL_AUDIODRIVER=dummy or disk) the frame hook renders the frame's share of output itself.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/voice_mixer.h"
#include "engine/core/engine.h"

namespace engine {

class SdlAudioDevice;

enum class AudioOutput { Automatic, Device, Offline };

class AudioSystem {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kDeviceBufferFrames = 512;

  // Hooks into `engine`, which must outlive it. Device falls back to offline when it cannot open.
  explicit AudioSystem(Engine& engine, AudioOutput output = AudioOutput::Automatic);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system made last and still alive, or null.
  static AudioSystem* Current();

  bool usesDevice() const { return device_ != nullptr; }
  int sampleRate() const { return kSampleRate; }
  // Voices that sounded in the last mixed buffer.
  int activeVoices() const { return mixer_.activeVoices(); }

  // Offline output: while capturing, rendered stereo frames are appended (interleaved) up to the
  // capacity given, which is reserved here so that rendering never allocates.
  void StartCapture(int maxFrames);
  void StopCapture() { capturing_ = false; }
  const std::vector<float>& captured() const { return capture_; }

  // The frame step; the hook calls it with the unscaled frame time.
  void Step(float deltaSeconds);

 private:
  struct SourceChannel {
    Ref<AudioSource> source;
    int instanceId = 0;
    bool seen = false;
    bool synced = false;  // every command of this frame went out
    // What the mixing side was told, or (after a step) where the source stood then.
    AudioClipPtr clip;
    bool clipPlaying = false;
    float time = 0.0f;
    size_t oneShots = 0;
    uint32_t oneShotsStarted = 0;
    float gain = -1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
  };

  void CollectSources();
  void SyncChannel(int index, AudioSource& source);
  bool Push(AudioCommand&& command);
  void RenderOffline(float deltaSeconds);
  void ReleaseChannel(int index, bool stopSound);

  Engine& engine_;
  Engine::HookToken hook_ = 0;
  VoiceMixer::CommandQueue commands_;
  VoiceMixer::ReleaseQueue released_;
  VoiceMixer mixer_;
  std::unique_ptr<SdlAudioDevice> device_;

  std::vector<SourceChannel> channels_;  // VoiceMixer::kChannels slots
  std::vector<int> used_;                // channel indices in use
  std::vector<int> free_;                // ring, FIFO: a freed channel is reused last, after its tails end
  size_t freeHead_ = 0;
  size_t freeCount_ = 0;
  std::vector<AudioSource*> sources_;    // this frame's sources, reused
  int64_t framesAdvanced_ = 0;
  double offlineFrameDebt_ = 0.0;
  std::vector<float> scratch_;
  std::vector<float> capture_;
  bool capturing_ = false;
  AudioSystem* previous_ = nullptr;
};

}  // namespace engine
