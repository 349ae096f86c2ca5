/*
 * Checks that the player starts a clip only when its previous one has run out, with Play's result
 * telling whether one started. The fixture's pool shows what is really sounding.
 */
#include <gtest/gtest.h>

#include "game/flow/sound/random_sound_player.h"
#include "tests/game/flow/sound/game_sound_fixture.h"

namespace {

using game::RandomSoundPlayer;

class RandomSounds : public test::GameSoundTest {
 protected:
  static framework::SoundArray Array(std::vector<std::string> paths) { return framework::SoundArray{std::move(paths)}; }
};

TEST_F(RandomSounds, NeverOverlapsItsOwnClip) {
  RandomSoundPlayer player(Array({"UI/click", "Car/crash"}));  // both kShortClip long
  ASSERT_TRUE(player.Play());
  EXPECT_EQ(PlayingCount(), 1);
  Frames(10, 0.02f);  // 0.2 s: still playing
  EXPECT_FALSE(player.Play());
  EXPECT_EQ(PlayingCount(), 1);
  // 0.26 s since the start, which is just past the clip's length.
  Frames(3, 0.02f);  // past the clip's end
  EXPECT_TRUE(player.Play());
  EXPECT_FALSE(player.Play());
  EXPECT_EQ(PlayingCount(), 1);

  player.Reset();  // forgets the wait: the next clip may overlap
  EXPECT_TRUE(player.Play());
  EXPECT_EQ(PlayingCount(), 2);
  // New sounds drop the wait as well: the clip started above is still playing, yet the next Play
  // succeeds.
  player.SetSounds(Array({"Car/crash"}));
  EXPECT_TRUE(player.Play());
  EXPECT_EQ(PlayingPaths().back(), "Car/crash");
}

TEST_F(RandomSounds, RefusesAnEmptyArrayAndAMissingManager) {
  RandomSoundPlayer none;
  EXPECT_FALSE(none.Play());
  RandomSoundPlayer empty(Array({}));
  EXPECT_FALSE(empty.Play());
  EXPECT_EQ(PlayingCount(), 0);

  RandomSoundPlayer player(Array({"UI/click"}));
  // Without a manager Play reports false, although the array has a clip.
  manager->OnGameReset();
  EXPECT_FALSE(player.Play());
}

TEST_F(RandomSounds, AMissingClipPlaysAndLetsTheNextOneThrough) {
  RandomSoundPlayer player(Array({"UI/none"}));
  EXPECT_TRUE(player.Play());  // lasts 0 s
  EXPECT_TRUE(player.Play());
}

}  // namespace
