#pragma once
// The SDL sound device: its callback runs on SDL's audio thread and only calls VoiceMixer::Render.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/voice_mixer.h"

namespace engine {

class SdlAudioDevice {
 public:
  // Null with the reason in `why` when SDL has no device to open (no driver, dummy or disk
  // driver, no sound card).
  static std::unique_ptr<SdlAudioDevice> Open(VoiceMixer& mixer, int bufferFrames, std::string& why);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

 private:
  SdlAudioDevice(VoiceMixer& mixer) : mixer_(mixer) {}
  static void Callback(void* self, uint8_t* stream, int bytes);

  VoiceMixer& mixer_;
  uint32_t device_ = 0;
};

}  // namespace engine
