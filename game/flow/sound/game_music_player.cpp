/*
 * Turns start-screen calls and level events into snapshot and music requests. Every request goes
 * through output(), which picks the replacement output if one is set and the sound manager
 * otherwise. The tracks, volumes and snapshots are read from the game's parameters at each change,
 * so the player holds no copy of them.
 */
#include "game/flow/sound/game_music_player.h"

#include "game/data/the.h"

namespace game {
namespace {

// Before start-up has made the sound manager there is nothing to play on.
class SoundManagerOutput final : public GameMusicPlayer::Output {
 public:
  void SetSnapshot(engine::AudioMixerSnapshot* snapshot) override {
    if (auto* sound = The::SoundManager())
      sound->SetActiveAudioMixerSnapshot(snapshot, framework::SoundManager::DefaultAudioSnapshotTransitionTime);
  }
  void MixToNewBackgroundMusic(std::string_view clipPath, float volume) override {
    if (auto* sound = The::SoundManager()) sound->MixToNewBackgroundMusic(clipPath, volume);
  }
  void FadeOutBackgroundMusic(float fadeOutTime) override {
    if (auto* sound = The::SoundManager()) sound->FadeOutBackgroundMusic(fadeOutTime);
  }
};

// Holds no state and asks for the sound manager on each call, so the player can be built before
// the manager exists.
SoundManagerOutput soundManagerOutput;

}  // namespace

// No handles are kept: the destructor unsubscribes with the same object and method pairs, so the
// two lists must match.
GameMusicPlayer::GameMusicPlayer() {
  The::EventManager().LevelStarting.Subscribe({this, &GameMusicPlayer::OnLevelStarted});
  The::EventManager().LevelCompleted.Subscribe({this, &GameMusicPlayer::OnLevelCompleted});
}

// Only tests end the player; the event catalogue made before it is still there then.
GameMusicPlayer::~GameMusicPlayer() {
  if (!EventManager::IsInstanceExists()) return;
  The::EventManager().LevelStarting.Unsubscribe({this, &GameMusicPlayer::OnLevelStarted});
  The::EventManager().LevelCompleted.Unsubscribe({this, &GameMusicPlayer::OnLevelCompleted});
}

void GameMusicPlayer::SetOutput(Output* output) { output_ = output; }

GameMusicPlayer::Output& GameMusicPlayer::output() const {
  return output_ != nullptr ? *output_ : soundManagerOutput;
}

void GameMusicPlayer::OnEnteredStartScreen() {
  const GlobalGameParameters& parameters = The::GlobalGameParameters();
  output().MixToNewBackgroundMusic(parameters.MainMusicTheme, parameters.MainThemeMenuVolume);
  output().SetSnapshot(The::SoundParameters().menuSnapshot.snapshot);
}

// Only the music fades; the snapshot stays as it was.
void GameMusicPlayer::OnLeftStartScreen() { output().FadeOutBackgroundMusic(MusicFadeOutTime); }

void GameMusicPlayer::OnLevelStarted(int /*levelIndex*/) {
  output().SetSnapshot(The::SoundParameters().inGameSnapshot.snapshot);
  const GlobalGameParameters& parameters = The::GlobalGameParameters();
  output().MixToNewBackgroundMusic(parameters.RaceMusicTheme, parameters.MainThemeRaceVolume);
}

// Starts no new track: after the fade there is silence until the start screen is entered or
// another level starts.
void GameMusicPlayer::OnLevelCompleted(bool /*success*/) {
  output().SetSnapshot(The::SoundParameters().menuSnapshot.snapshot);
  output().FadeOutBackgroundMusic(MusicFadeOutTime);
}

}  // namespace game
