/*
 * Checks which music and mixer snapshot the player picks for the start screen, a level's start and
 * its end. Calls reach the player directly or through the game's events. One test swaps in a
 * recording output to compare the exact calls and their order; the others leave the real sound
 * manager behind the player and run frames to hear the fades finish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/string_format.h"
#include "game/data/the.h"
#include "game/flow/sound/game_music_player.h"
#include "tests/game/flow/sound/game_sound_fixture.h"

namespace {

using game::GameMusicPlayer;
using game::The;

// Snapshot and music calls go into one list, so their order relative to each other can be compared
// too.
class RecordingOutput final : public GameMusicPlayer::Output {
 public:
  std::vector<std::string> calls;
  void SetSnapshot(engine::AudioMixerSnapshot* snapshot) override {
    calls.push_back("snapshot " + (snapshot != nullptr ? snapshot->name() : std::string("none")));
  }
  void MixToNewBackgroundMusic(std::string_view clipPath, float volume) override {
    calls.push_back(engine::Format("mix {0} {1}", clipPath, volume));
  }
  void FadeOutBackgroundMusic(float fadeOutTime) override { calls.push_back(engine::Format("fade {0}", fadeOutTime)); }
};

class GameMusic : public test::GameSoundTest {
 protected:
  // The player is a singleton that outlives the test, so whatever a test changes on it must be put
  // back.
  GameMusicPlayer& player = GameMusicPlayer::Instance();
};

// The test settings name "Menu" the menu snapshot and "Default" the in-game one.
TEST_F(GameMusic, EachCallerGetsItsSnapshotAndMusicInItsOrder) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> expected;
  };
  // The order differs on purpose between the cases: the start screen mixes its music before the
  // snapshot, a starting level sets the snapshot first. The volumes come from the parameters the
  // fixture writes.
  const std::vector<Case> cases = {
      {"start screen shown", [this] { player.OnEnteredStartScreen(); }, {"mix Music/menu 0.8", "snapshot Menu"}},
      {"start screen left", [this] { player.OnLeftStartScreen(); }, {"fade 1"}},
      {"LevelStarting", [] { The::EventManager().LevelStarting.Invoke(4); }, {"snapshot Default", "mix Music/race 0.45"}},
      {"LevelCompleted won", [] { The::EventManager().LevelCompleted.Invoke(true); }, {"snapshot Menu", "fade 1"}},
      {"LevelCompleted lost", [] { The::EventManager().LevelCompleted.Invoke(false); }, {"snapshot Menu", "fade 1"}},
  };
  RecordingOutput output;
  player.SetOutput(&output);
  for (const Case& c : cases) {
    output.calls.clear();
    c.call();
    EXPECT_EQ(output.calls, c.expected) << c.name;
  }
  // The player was given a pointer to a local object, so it must let go of it before the test
  // returns. The loop uses EXPECT, which does not leave early, so this line is reached after a
  // mismatch as well.
  player.SetOutput(nullptr);
}

TEST_F(GameMusic, TheRaceThemePlaysFromTheStartAndFadesAtTheEnd) {
  player.OnEnteredStartScreen();
  framework::SoundObject* menu = manager->backgroundMusicObject();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->clipFilePath(), "Music/menu");
  EXPECT_EQ(mixer().targetSnapshot()->name(), "Menu");
  // 1.2 s, enough for the mix to end and the volume to settle at its target.
  Frames(60, 0.02f);
  EXPECT_NEAR(Volume(menu), 0.8f, 1e-4);

  The::EventManager().LevelStarting.Invoke(0);
  EXPECT_EQ(mixer().targetSnapshot()->name(), "Default");
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("race"));
  framework::SoundObject* race = manager->backgroundMusicObject();
  Frames(60, 0.02f);  // past the settings' 1 s cross-mix
  EXPECT_NEAR(Volume(race), 0.45f, 1e-4);
  EXPECT_FALSE(menu->isPlaying());

  The::EventManager().LevelCompleted.Invoke(true);
  EXPECT_EQ(mixer().targetSnapshot()->name(), "Menu");
  // The manager gives up the track as soon as the fade begins, while its sound object plays on
  // until the fade is over. The two checks therefore disagree here.
  EXPECT_FALSE(manager->IsAnyBackgroundMusicPlaying());
  EXPECT_TRUE(race->isPlaying());  // fading
  Frames(60, 0.02f);
  EXPECT_FALSE(race->isPlaying());  // the result screens are silent
}

TEST_F(GameMusic, ShowingTheStartScreenAgainKeepsTheMenuTrackPlaying) {
  player.OnEnteredStartScreen();
  Frames(60, 0.02f);
  framework::SoundObject* menu = manager->backgroundMusicObject();
  const float playedTo = menu->audioSource()->time();
  // Moves the mixer off the menu snapshot by hand, so the last snapshot check can pass only if the
  // second call sets it again.
  mixer().TransitionToSnapshot(*mixer().FindSnapshot("Default"), 0.0f);

  player.OnEnteredStartScreen();
  EXPECT_EQ(manager->backgroundMusicObject(), menu);
  // No frame runs in between, so an untouched track stands at exactly the same time, while a
  // restarted one would be back at 0.
  EXPECT_FLOAT_EQ(menu->audioSource()->time(), playedTo);
  EXPECT_NEAR(Volume(menu), 0.8f, 1e-4);
  EXPECT_EQ(mixer().targetSnapshot()->name(), "Menu");

  player.OnLeftStartScreen();  // garage or settings: the menu track fades out over 1 s
  EXPECT_FALSE(manager->IsAnyBackgroundMusicPlaying());
  Frames(60, 0.02f);
  EXPECT_FALSE(menu->isPlaying());
  player.OnEnteredStartScreen();  // back: mixed in again
  EXPECT_TRUE(manager->IsCurrentlyPlayingBackgroundMusic("menu"));
}

TEST_F(GameMusic, BeforeTheSoundManagerExistsTheEventsPlayNothing) {
  GameMusicPlayer::Instance();
  // After this reset the player has no manager to play through; the events still reach it and must
  // pass without throwing.
  manager->OnGameReset();
  EXPECT_NO_THROW(The::EventManager().LevelStarting.Invoke(0));
  EXPECT_NO_THROW(The::EventManager().LevelCompleted.Invoke(true));
  EXPECT_NO_THROW(player.OnEnteredStartScreen());
}

}  // namespace
