/*
 * Starts a random clip and stores the game time at which it ends; earlier calls return false and
 * are not queued.
 */
#include "game/flow/sound/random_sound_player.h"

#include "engine/core/time.h"
#include "game/data/the.h"

namespace game {

void RandomSoundPlayer::SetSounds(framework::SoundArray newSounds) {
  sounds = std::move(newSounds);
  // The new array may play at once, even while a clip of the old one still sounds.
  nextSoundTime = 0.0;
}

bool RandomSoundPlayer::Play() {
  const double now = engine::Time::time();
  framework::SoundManager* soundManager = The::SoundManager();
  if (now < nextSoundTime || framework::SoundArray::IsNullOrEmpty(&sounds) || soundManager == nullptr) return false;
  const std::string& path = sounds.GetRandom();
  soundManager->PlaySoundByClipPath(path);
  nextSoundTime = now + soundManager->GetClipLengthInSecondsByClipPath(path);
  return true;
}

}  // namespace game
