#pragma once
// The sound manager over its test assets (offline audio), with the game's music settings and the
// game's sound components registered.
#include <string>
#include <vector>

#include "game/flow/sound/game_sound_components.h"
#include "tests/framework/sound/sound_fixture.h"

namespace test {

class GameSoundTest : public SoundManagerTest {
 protected:
  GameSoundTest() {
    assets.Write("Parameters/GlobalGameParameters.json",
                 R"({"MainMusicTheme":"Music/menu","RaceMusicTheme":"Music/race",
                     "MainThemeMenuVolume":0.8,"MainThemeRaceVolume":0.45})");
    game::RegisterGameSoundComponents();
  }

  // The paths of the pooled sounds now playing, the background track included.
  std::vector<std::string> PlayingPaths() const {
    std::vector<std::string> paths;
    for (const auto& sound : manager->soundObjectsPool().objectsList())
      if (sound->isPlaying()) paths.push_back(sound->clipFilePath());
    return paths;
  }
  int PlayingCount() const { return static_cast<int>(PlayingPaths().size()); }
};

}  // namespace test
