#pragma once
// The player's saved settings, one JSON text under "PlayerSettings". Every change is applied to
// sound and haptics, announced (Changed) and saved at once. Reached through The::PlayerSettings().
#include <memory>

#include "framework/events/game_event.h"
#include "game/data/saves/saved_text.h"
#include "game/data/settings/settings_outputs.h"

namespace game {

class PlayerSettings {
 public:
  static constexpr const char* kSaveKey = "PlayerSettings";

  // Loads Current once (the saved text, else its last good backup, else a new record, not saved),
  // then initialises PlayerSettingsSync. When the store cannot be read the record plays on in
  // memory and saves are held back until it can (see SavedRecordLoad).
  static SavedRecordLoad Load();
  static PlayerSettings* Current() { return s_Current.get(); }
  // A new record becomes current and is saved; no change is announced.
  static void ResetToDefault();
  // Raised after every change.
  static inline framework::GameEvent<> Changed;

  bool IsSoundEnabled() const { return m_IsSoundEnabled; }
  bool IsMusicEnabled() const { return m_IsMusicEnabled; }
  bool IsVibrationEnabled() const { return m_IsVibrationEnabled; }
  bool IsPrivacyPolicyAccepted() const { return m_IsPrivacyPolicyAccepted; }
  void SetIsSoundEnabled(bool value);
  void SetIsMusicEnabled(bool value);
  void SetIsVibrationEnabled(bool value);
  void SetIsPrivacyPolicyAccepted(bool value);
  // Sound and music both on; writing sets sound, then music, each as its own change.
  bool IsAudioEnabled() const { return m_IsSoundEnabled && m_IsMusicEnabled; }
  void SetIsAudioEnabled(bool value);

  // Writes the whole record; true when the store committed it. While the store could not be read
  // since start-up nothing is written: each Save tries the store again, and once it can be read
  // its saved settings replace this record and are applied (and Save returns false).
  bool Save();

  template <class V>
  void visit(V& v) {
    v("m_IsSoundEnabled", m_IsSoundEnabled);
    v("m_IsMusicEnabled", m_IsMusicEnabled);
    v("m_IsVibrationEnabled", m_IsVibrationEnabled);
    v("m_IsPrivacyPolicyAccepted", m_IsPrivacyPolicyAccepted);
  }

 private:
  static void SetCurrent(std::unique_ptr<PlayerSettings> settings);
  void Set(bool& field, bool value);

  bool m_IsSoundEnabled = true;
  bool m_IsMusicEnabled = true;
  bool m_IsVibrationEnabled = true;
  bool m_IsPrivacyPolicyAccepted = false;

  static inline std::unique_ptr<PlayerSettings> s_Current;
  static inline SavedTextSlot s_Slot{kSaveKey};
};

// Pushes the current settings into sound and haptics.
class PlayerSettingsSync {
 public:
  static constexpr float kSnapshotTransitionSeconds = 0.15f;

  // Makes the one sync object (which applies the settings) and applies them again; later calls
  // do nothing.
  static void Initialize();
  static void ApplySettings();

  static void SetSoundOutput(ISettingsSoundOutput* output) { s_Sound = output; }
  static void SetHapticsOutput(ISettingsHapticsOutput* output) { s_Haptics = output; }

 private:
  PlayerSettingsSync() { ApplySettings(); }

  static inline std::unique_ptr<PlayerSettingsSync> s_Instance;
  static inline ISettingsSoundOutput* s_Sound = nullptr;
  static inline ISettingsHapticsOutput* s_Haptics = nullptr;
};

}  // namespace game
