#pragma once
// The game's per-app settings of the publisher SDK, and its initialisation at application load,
// before the first scene. Keys and secrets are build settings (empty unless the build sets them)
// and are never logged.
#include <string_view>

namespace game {

class ZunderApp {
 public:
  ZunderApp() = delete;

  // The only key the Android build hands over; the iOS keys are build settings beside it.
  static std::string_view AndroidAppKey();

  // Initialises the SDK with a new configuration carrying the Android app key.
  static void init();
};

}  // namespace game
