#pragma once
// Small components that level and screen templates place to play a clip on a button's click, on
// enabling, on a trigger contact, or to play an audio source of their object when enabled.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"
#include "framework/sound/sound_array.h"
#include "game/flow/sound/random_sound_player.h"

namespace game {

// A button's click action list calls its "PlaySound" operation.
class PlaySoundOnButtonClick : public engine::Component {
 public:
  std::string soundOnClick;

  void PlaySound();

  template <class V>
  void visit(V& v) {
    v("soundOnClick", soundOnClick);
  }
};

class PlaySoundOnEnable : public engine::Component {
 public:
  framework::SoundArray sounds;

  template <class V>
  void visit(V& v) {
    v("sounds", sounds);
  }

 protected:
  void OnEnable() override;

 private:
  std::optional<RandomSoundPlayer> player_;  // made on the first enabling, so one clip never overlaps itself
};

// A random clip per collider entering the trigger: each collider sounds at most once per enabling,
// and no more than maxSoundsNumberAtOneTime clips play at once (a collider that finds every slot
// busy stays silent).
class PlaySoundOnTriggerEnter : public engine::Component, public engine::PhysicsListener {
 public:
  int maxSoundsNumberAtOneTime = 1;
  framework::SoundArray soundsToPlay;

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void visit(V& v) {
    v("maxSoundsNumberAtOneTime", maxSoundsNumberAtOneTime);
    v("soundsToPlay", soundsToPlay);
  }

 protected:
  void OnEnable() override;

 private:
  std::vector<double> soundSlotEndTimes_;  // game time at which each slot's clip ends
  std::vector<int> enteredColliders_;      // instance ids since the last enabling
};

class SoundOnEnable : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> SFX;

  void Disable();

  template <class V>
  void visit(V& v) {
    v("SFX", SFX);
  }

 protected:
  void OnEnable() override;
};

}  // namespace game
