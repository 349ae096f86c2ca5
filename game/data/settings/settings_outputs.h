#pragma once
// Where the player's settings go: the sound manager and the haptics package implement these and
// register with PlayerSettingsSync when they are made. A missing one is skipped.
namespace game {

class ISettingsSoundOutput {
 public:
  virtual ~ISettingsSoundOutput() = default;
  // The sound settings' default mixer snapshot, reached over `transitionSeconds`.
  virtual void SetDefaultAudioMixerSnapshot(float transitionSeconds) = 0;
  virtual void SetSoundsMuted(bool muted) = 0;
  virtual void SetMusicMuted(bool muted) = 0;
};

class ISettingsHapticsOutput {
 public:
  virtual ~ISettingsHapticsOutput() = default;
  virtual void SetHapticsEnabled(bool enabled) = 0;
};

}  // namespace game
