/*
 * Turns clicks, enablings and trigger contacts into playback, through the sound manager, a
 * RandomSoundPlayer or the object's own audio source.
 */
#include "game/flow/sound/scene_sound_components.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/data/the.h"

namespace game {

void PlaySoundOnButtonClick::PlaySound() {
  if (auto* sound = The::SoundManager()) sound->PlaySoundByClipPath(soundOnClick);
}

void PlaySoundOnEnable::OnEnable() {
  // The player copies `sounds` here, so later changes to that field do not reach it.
  if (!player_) player_.emplace(sounds);
  player_->Play();
}

void PlaySoundOnTriggerEnter::OnEnable() {
  maxSoundsNumberAtOneTime = std::max(1, maxSoundsNumberAtOneTime);
  // The slot count is fixed at the first enabling; later ones only free the slots.
  if (soundSlotEndTimes_.empty())
    soundSlotEndTimes_.resize(static_cast<size_t>(maxSoundsNumberAtOneTime));
  else
    std::fill(soundSlotEndTimes_.begin(), soundSlotEndTimes_.end(), 0.0);
  enteredColliders_.clear();
}

void PlaySoundOnTriggerEnter::OnTriggerEnter(engine::Collider& other) {
  const int id = other.instanceId();
  if (std::find(enteredColliders_.begin(), enteredColliders_.end(), id) != enteredColliders_.end()) return;
  // Recorded before the slot check, so a collider that found no free slot stays silent until the
  // next enabling.
  enteredColliders_.push_back(id);

  const double now = engine::Time::time();
  // With slots ending at 3.0 and 5.0, a contact at 4.0 takes the first.
  const auto freeSlot = std::find_if(soundSlotEndTimes_.begin(), soundSlotEndTimes_.end(),
                                     [now](double endTime) { return endTime <= now; });
  framework::SoundManager* sound = The::SoundManager();
  if (freeSlot == soundSlotEndTimes_.end() || sound == nullptr || framework::SoundArray::IsNullOrEmpty(&soundsToPlay))
    return;
  const std::string& path = soundsToPlay.GetRandom();
  sound->PlaySoundByClipPath(path);
  *freeSlot = now + sound->GetClipLengthInSecondsByClipPath(path);
}

void SoundOnEnable::OnEnable() { SFX->Play(); }

void SoundOnEnable::Disable() { SFX->Stop(); }

}  // namespace game
