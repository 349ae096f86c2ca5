/*
 * Keeps the current settings, saves them on each change and passes them on to the sound and
 * haptics outputs. A setter goes through Set, which changes the field, applies all settings, tells
 * the listeners and then saves. PlayerSettingsSync holds only the outputs and reads the values
 * from PlayerSettings::Current() at each apply.
 */
#include "game/data/settings/player_settings.h"

#include "engine/core/log.h"
#include "engine/core/string_format.h"
#include "engine/serialize/record.h"
#include "framework/utils/static_instances.h"
#include "game/data/saves/saved_text.h"

namespace game {

SavedRecordLoad PlayerSettings::Load() {
  if (s_Current) return {SavedRecordLoad::Source::AlreadyLoaded, s_Slot.storeReadable(), {}};
  const SavedText saved = s_Slot.Read();
  LogSavedRecordLoad(kSaveKey, saved.load);
  auto settings = std::make_unique<PlayerSettings>();
  if (saved.json.is_object()) engine::FromJsonValue(saved.json, *settings, kSaveKey);
  SetCurrent(std::move(settings));
  // Must follow SetCurrent: the first call applies the settings at once, and ApplySettings does
  // nothing while there is no current object.
  PlayerSettingsSync::Initialize();
  return saved.load;
}

void PlayerSettings::SetCurrent(std::unique_ptr<PlayerSettings> settings) {
  if (!s_Current) framework::StaticInstances::OnCreated([] {
      s_Current.reset();
      s_Slot = SavedTextSlot(kSaveKey);
      // Listeners are dropped with the settings, so none outlives the run's other static objects
      // through this event.
      Changed = {};
    });
  s_Current = std::move(settings);
}

void PlayerSettings::ResetToDefault() {
  SetCurrent(std::make_unique<PlayerSettings>());
  s_Current->Save();
}

bool PlayerSettings::Save() {
  return s_Slot.Write(engine::ToJson(*this), [this](const engine::Json& saved) {
    PlayerSettings stored;
    engine::FromJsonValue(saved, stored, kSaveKey);
    *this = stored;
    // Only the current settings drive the outputs; another instance that adopts a saved record
    // must not switch sound or haptics.
    if (this == s_Current.get()) PlayerSettingsSync::ApplySettings();
  });
}

void PlayerSettings::Set(bool& field, bool value) {
  field = value;
  PlayerSettingsSync::ApplySettings();
  // Listeners run after the outputs have been switched and before the save.
  if (Changed.subscriberCount() > 0) Changed.Invoke();
  Save();
}

void PlayerSettings::SetIsSoundEnabled(bool value) { Set(m_IsSoundEnabled, value); }
void PlayerSettings::SetIsMusicEnabled(bool value) { Set(m_IsMusicEnabled, value); }
void PlayerSettings::SetIsVibrationEnabled(bool value) { Set(m_IsVibrationEnabled, value); }
void PlayerSettings::SetIsPrivacyPolicyAccepted(bool value) { Set(m_IsPrivacyPolicyAccepted, value); }

// Each of the two setters applies, notifies and saves by itself, so listeners are called twice and
// the first time see only the sound changed.
void PlayerSettings::SetIsAudioEnabled(bool value) {
  SetIsSoundEnabled(value);
  SetIsMusicEnabled(value);
}

void PlayerSettingsSync::Initialize() {
  if (s_Instance) return;
  s_Instance.reset(new PlayerSettingsSync());
  framework::StaticInstances::OnCreated([] {
    s_Instance.reset();
    s_Sound = nullptr;
    s_Haptics = nullptr;
  });
  ApplySettings();
}

void PlayerSettingsSync::ApplySettings() {
  const PlayerSettings* settings = PlayerSettings::Current();
  if (settings == nullptr) return;
  // Haptics come before the sound check, so vibration still follows its setting when no sound
  // output is connected.
  if (s_Haptics != nullptr) s_Haptics->SetHapticsEnabled(settings->IsVibrationEnabled());
  if (s_Sound == nullptr) return;
  s_Sound->SetDefaultAudioMixerSnapshot(kSnapshotTransitionSeconds);
  s_Sound->SetSoundsMuted(!settings->IsSoundEnabled());
  s_Sound->SetMusicMuted(!settings->IsMusicEnabled());
}

}  // namespace game
