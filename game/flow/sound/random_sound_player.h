#pragma once
// Plays a random clip of a sound array, but never while its previous clip still sounds.
#include <utility>

#include "framework/sound/sound_array.h"

namespace game {

class RandomSoundPlayer {
 public:
  RandomSoundPlayer() = default;
  explicit RandomSoundPlayer(framework::SoundArray sounds) : sounds(std::move(sounds)) {}

  void SetSounds(framework::SoundArray newSounds);
  void Reset() { nextSoundTime = 0.0; }

  // False while the previous clip plays (game time), for an empty array and before the sound
  // manager exists; otherwise plays a random path and returns true.
  bool Play();

 private:
  framework::SoundArray sounds;
  double nextSoundTime = 0.0;  // game time before which it stays silent
};

}  // namespace game
