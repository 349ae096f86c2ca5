/*
 * Sends each pulse to a single backend, chosen at the first enabled pulse and kept until
 * SetBackend replaces it.
 */
#include "sdk/haptics/haptics.h"

#include <string>

#include "engine/core/debug_log.h"

namespace sdk {

const char* HapticTypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
    case HapticType::LightImpact: return "LightImpact";
    case HapticType::MediumImpact: return "MediumImpact";
    case HapticType::HeavyImpact: return "HeavyImpact";
  }
  // Reached when an integer cast to the enum matches no member.
  return "Unknown";
}

void LogHapticsBackend::Play(HapticType type) {
  // A pulse comes with every bump of a race: with debug logging off nothing is formatted.
  if (!engine::DebugLog::Enabled()) return;
  engine::DebugLog::Write(std::string("Haptic feedback: ") + HapticTypeName(type));
}

void Haptics::Play(HapticType type) {
  if (!s_Enabled) return;
  if (!s_Backend) {
    // The source may also return null, hence the second test. Once the log backend is chosen, the
    // device source is not asked again until SetBackend clears the choice.
    if (s_DeviceSource != nullptr) s_Backend = s_DeviceSource();
    if (!s_Backend) s_Backend = std::make_unique<LogHapticsBackend>();
  }
  s_Backend->Play(type);
}

void Haptics::SetBackend(std::unique_ptr<IHapticsBackend> backend) { s_Backend = std::move(backend); }

}  // namespace sdk
