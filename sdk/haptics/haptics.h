#pragma once
// The haptics package: Haptics::Play(type) gives one pulse while haptics are enabled. The switch
// follows the player's vibration setting (game/data/settings/haptics_settings_output.h connects it). A backend does
// the pulse: the device's (SDL's haptic API on a device that has a rumble motor, sdk/haptics/sdl, when
// the executable installed that source), else one debug line per pulse so desktop runs show what a
// phone would feel (with --log-debug). Tests put a RecordingHapticsBackend in.
#include <memory>
#include <vector>

#include "sdk/haptics/haptic_type.h"

namespace sdk {

class IHapticsBackend {
 public:
  virtual ~IHapticsBackend() = default;
  virtual void Play(HapticType type) = 0;
};

class Haptics {
 public:
  static bool IsEnabled() { return s_Enabled; }
  static void SetEnabled(bool enabled) { s_Enabled = enabled; }
  // Nothing while disabled. The first pulse picks the device's or the log backend unless one was set.
  static void Play(HapticType type);
  // Replaces the backend (null: pick again on the next pulse).
  static void SetBackend(std::unique_ptr<IHapticsBackend> backend);
  // Where the first pulse looks for a device: null when there is none (the log backend is used).
  using DeviceBackendSource = std::unique_ptr<IHapticsBackend> (*)();
  static void SetDeviceBackendSource(DeviceBackendSource source) { s_DeviceSource = source; }

 private:
  static inline bool s_Enabled = true;
  static inline std::unique_ptr<IHapticsBackend> s_Backend;
  static inline DeviceBackendSource s_DeviceSource = nullptr;
};

// Where no device can pulse: one debug line per pulse, so desktop runs show what a phone would
// feel; nothing at all, not even the line's text, while debug logging is off.
class LogHapticsBackend final : public IHapticsBackend {
 public:
  void Play(HapticType type) override;
};

// Keeps every pulse it is given, for headless tests.
class RecordingHapticsBackend final : public IHapticsBackend {
 public:
  explicit RecordingHapticsBackend(std::vector<HapticType>& played) : played_(&played) {}
  void Play(HapticType type) override { played_->push_back(type); }

 private:
  std::vector<HapticType>* played_;
};

}  // namespace sdk
