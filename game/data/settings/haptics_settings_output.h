#pragma once
// The haptics package as the player settings' haptics output: start-up calls
// ConnectHapticsToSettings() once, before the settings load, and every apply of the settings then
// switches haptics after the vibration setting.
#include "game/data/settings/player_settings.h"
#include "sdk/haptics/haptics.h"

namespace game {

class HapticsSettingsOutput final : public ISettingsHapticsOutput {
 public:
  void SetHapticsEnabled(bool enabled) override { sdk::Haptics::SetEnabled(enabled); }
};

inline void ConnectHapticsToSettings() {
  static HapticsSettingsOutput output;
  PlayerSettingsSync::SetHapticsOutput(&output);
}

}  // namespace game
