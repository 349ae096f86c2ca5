#pragma once
// The haptics package: Haptics::Play(type) gives one pulse while haptics are enabled. The switch
// follows the player's vibration setting (game/data/settings/haptics_settings_output.h connects it). A backend does
// the pulse: SDL's haptic API on a device that has a rumble motor, else one debug line per pulse so
// desktop runs show what a phone would feel (with --log-debug). Tests put a RecordingHapticsBackend in.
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
  // Nothing while disabled. The first pulse picks the SDL or log backend unless one was set.
  static void Play(HapticType type);
  // Replaces the backend (null: pick again on the next pulse).
  static void SetBackend(std::unique_ptr<IHapticsBackend> backend);

 private:
  static inline bool s_Enabled = true;
  static inline std::unique_ptr<IHapticsBackend> s_Backend;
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
