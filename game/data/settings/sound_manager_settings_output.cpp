/*
 * Passes the player's sound settings on to the framework's sound manager through one adapter
 * object, which PlayerSettingsSync calls on every apply.
 */
#include "game/data/settings/sound_manager_settings_output.h"

#include "framework/sound/sound_manager.h"
#include "game/data/settings/player_settings.h"

namespace game {
namespace {

class SoundManagerSettingsOutput final : public ISettingsSoundOutput {
 public:
  void SetDefaultAudioMixerSnapshot(float transitionSeconds) override {
    // The manager is looked up again on each call, so one made or replaced later is picked up
    // without reconnecting.
    if (auto* manager = framework::SoundManager::Instance())
      manager->SetActiveAudioMixerSnapshot(framework::SoundParamsAsset::Instance().defaultSnapshot.snapshot,
                                           transitionSeconds);
  }
  void SetSoundsMuted(bool muted) override {
    if (auto* manager = framework::SoundManager::Instance()) manager->SetSoundMuted(muted);
  }
  void SetMusicMuted(bool muted) override {
    if (auto* manager = framework::SoundManager::Instance()) manager->SetMusicMuted(muted);
  }
};

}  // namespace

void ConnectSoundManagerToSettings() {
  static SoundManagerSettingsOutput output;  // stateless: it only forwards to the current manager
  // PlayerSettingsSync keeps the bare pointer, so the object is static and outlives every later
  // apply.
  PlayerSettingsSync::SetSoundOutput(&output);
}

}  // namespace game
