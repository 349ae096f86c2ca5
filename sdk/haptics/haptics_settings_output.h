#pragma once
// The haptics package as the player settings' haptics output: start-up calls
// ConnectHapticsToSettings() once, before the settings load, and every apply of the settings then
// switches haptics after the vibration setting.
#include "game/data/settings/player_settings.h"
#include "sdk/haptics/haptics.h"

namespace sdk {

class HapticsSettingsOutput final : public game::ISettingsHapticsOutput {
 public:
  void SetHapticsEnabled(bool enabled) override { Haptics::SetEnabled(enabled); }
};

inline void ConnectHapticsToSettings() {
  static HapticsSettingsOutput output;
  game::PlayerSettingsSync::SetHapticsOutput(&output);
}

}  // namespace sdk
