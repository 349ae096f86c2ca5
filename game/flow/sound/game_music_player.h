#pragma once
// Switches mixer snapshots and background tracks between the menus and the race: the start screen
// calls it as it is shown and left, the race's start and end reach it through game events.
// Made once at start-up and kept for the run.
#include <string_view>

#include "engine/audio/audio_mixer.h"
#include "framework/pools/singletone.h"

namespace game {

class GameMusicPlayer : public framework::Singletone<GameMusicPlayer> {
 public:
  static constexpr float MusicFadeOutTime = 1.0f;

  // Where the player's calls go; the sound manager unless replaced (tests record the calls).
  class Output {
   public:
    virtual ~Output() = default;
    virtual void SetSnapshot(engine::AudioMixerSnapshot* snapshot) = 0;
    virtual void MixToNewBackgroundMusic(std::string_view clipPath, float volume) = 0;
    virtual void FadeOutBackgroundMusic(float fadeOutTime) = 0;
  };

  ~GameMusicPlayer();

  // Null goes back to the sound manager. The output must outlive its use here.
  void SetOutput(Output* output);

  // The start screen, each time it is shown.
  void OnEnteredStartScreen();
  // The start screen's garage and settings buttons.
  void OnLeftStartScreen();
  // LevelStarting and LevelCompleted; the index and the result make no difference.
  void OnLevelStarted(int levelIndex);
  void OnLevelCompleted(bool success);

 private:
  friend class framework::Singletone<GameMusicPlayer>;
  GameMusicPlayer();

  Output& output() const;

  Output* output_ = nullptr;
};

}  // namespace game
