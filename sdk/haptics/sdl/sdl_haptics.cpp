/*
 * Plays pulses as SDL rumble: OpenSdlHapticsDevice wraps the first device that can rumble in a
 * backend, or returns null, and PulseOf gives each kind its strength and length.
 */
#include "sdk/haptics/sdl/sdl_haptics.h"

#include <SDL.h>

namespace sdk {
namespace {

struct Pulse {
  float strength;  // 0..1
  unsigned milliseconds;
};

Pulse PulseOf(HapticType type) {
  switch (type) {
    case HapticType::Selection: return {0.2f, 10};
    case HapticType::Success: return {0.5f, 60};
    case HapticType::Warning: return {0.6f, 80};
    case HapticType::Failure: return {0.8f, 120};
    case HapticType::LightImpact: return {0.3f, 20};
    case HapticType::MediumImpact: return {0.5f, 30};
    case HapticType::HeavyImpact: return {0.8f, 40};
  }
  // A value outside the enum gets the same pulse as LightImpact.
  return {0.3f, 20};
}

// The first haptic device SDL finds, opened for rumble.
class SdlHapticsBackend final : public IHapticsBackend {
 public:
  // Takes over the open device and one initialisation of the haptic subsystem; the destructor
  // gives back both, the device first.
  explicit SdlHapticsBackend(SDL_Haptic* device) : device_(device) {}
  ~SdlHapticsBackend() override {
    SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  void Play(HapticType type) override {
    const Pulse pulse = PulseOf(type);
    SDL_HapticRumblePlay(device_, pulse.strength, pulse.milliseconds);
  }

 private:
  SDL_Haptic* device_;
};

}  // namespace

std::unique_ptr<IHapticsBackend> OpenSdlHapticsDevice() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
      SDL_Haptic* device = SDL_HapticOpen(i);
      if (device == nullptr) continue;
      if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
        return std::make_unique<SdlHapticsBackend>(device);
      // Opened but unable to rumble: closed before the next one is tried.
      SDL_HapticClose(device);
    }
    // No backend took over the initialisation, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  return nullptr;
}

}  // namespace sdk
