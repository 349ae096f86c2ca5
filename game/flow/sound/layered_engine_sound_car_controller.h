#pragma once
// Feeds the engine-sound package with the car's speed every frame, and shifts gear while the car
// accelerates: every gearShiftRate seconds a shift clip plays and the throttle is let go for
// gearShiftDuration. `Car` is the car actor; anything with SpeedInKmPerHour() and
// IsAccelerating() will do. The type must be registered with its "StopShift" operation, which
// the shift calls delayed by name.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/data/the.h"
#include "game/flow/sound/engine_sound_routing.h"
#include "sdk/engine_sound/engine_sound.h"

namespace game {

template <class Car>
class BasicLayeredEngineSoundCarController : public engine::Component {
 public:
  engine::Ref<Car> car;
  engine::Ref<sdk::EngineSound> engineSound;
  std::string gearShiftClip;
  float gearShiftRate = 2.0f;        // seconds between shifts
  float gearShiftDuration = 0.05f;   // seconds without throttle

  // The first shift comes gearShiftRate seconds after acceleration starts.
  void UpdateGearShift() {
    const double now = engine::Time::time();
    if (!car->IsAccelerating()) {
      lastGearShiftTime_ = now;
      return;
    }
    if (now - lastGearShiftTime_ < gearShiftRate) return;
    lastGearShiftTime_ = now;
    if (auto* sound = The::SoundManager()) sound->PlaySoundByClipPath(gearShiftClip);
    engineSound->SetGasPedalPressed(false);
    Invoke("StopShift", gearShiftDuration);
  }
  void StopShift() { engineSound->SetGasPedalPressed(true); }

  template <class V>
  void visit(V& v) {
    v("car", car);
    v("engineSound", engineSound);
    v("gearShiftClip", gearShiftClip);
    v("gearShiftRate", gearShiftRate);
    v("gearShiftDuration", gearShiftDuration);
  }

 protected:
  // The package's voices go where the settings send its clips, so the snapshots reach them.
  void OnEnable() override {
    if (engineSound && !engineSound->outputAudioMixerGroup && !engineSound->onThrottleBands.empty())
      engineSound->outputAudioMixerGroup = MixerGroupForClip(engineSound->onThrottleBands.front().clipPath);
  }
  void Update() override {
    if (!car || !engineSound) return;
    engineSound->SetCurrentRpm(car->SpeedInKmPerHour());
    UpdateGearShift();
  }

 private:
  double lastGearShiftTime_ = 0.0;
};

}  // namespace game
