/*
 * Opens a stereo float output through SDL and lets its callback pull audio from the voice mixer.
 * The device holds only a reference, so the mixer must outlive it.
 */
#include "engine/audio/sdl_audio_device.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(VoiceMixer& mixer, int bufferFrames, std::string& why) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // These drivers play to no sound card, so they are refused before SDL audio starts.
  if (driver != nullptr && (std::string_view(driver) == "dummy" || std::string_view(driver) == "disk")) {
    why = std::string("SDL_AUDIODRIVER is ") + driver;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(mixer));
  SDL_AudioSpec wanted{};
  wanted.freq = mixer.sampleRate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = static_cast<Uint16>(bufferFrames);
  wanted.callback = &SdlAudioDevice::Callback;
  // The callback gets the heap object's address, which stays the same when the unique_ptr is
  // returned.
  wanted.userdata = device.get();
  SDL_AudioSpec obtained{};
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);  // SDL converts for us
  if (device->device_ == 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused, so callbacks begin only here.
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  // A stereo frame is 8 bytes, so 4096 bytes ask for 512 frames.
  static_cast<SdlAudioDevice*>(self)->mixer_.Render(reinterpret_cast<float*>(stream),
                                                    bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
