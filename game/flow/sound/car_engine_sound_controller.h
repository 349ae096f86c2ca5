#pragma once
// The five-layer engine sound of a car (see EngineLayerMix), one mix step per frame. `Car` is the
// car actor; anything with SpeedInKmPerHour() and IsAccelerating() will do.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/flow/sound/engine_layer_mix.h"

namespace game {

template <class Car>
class BasicCarEngineSoundController : public engine::Component {
 public:
  engine::Ref<Car> carActor;
  EngineLayerMix layers;

  // One step of the layer mix at the car's current speed and throttle state.
  void UpdateSoundParameters() { layers.Step(carActor->SpeedInKmPerHour(), carActor->IsAccelerating()); }

  template <class V>
  void visit(V& v) {
    v("carActor", carActor);
    layers.visit(v);
  }

 protected:
  void OnEnable() override { layers.Start(); }
  void Update() override {
    if (carActor) UpdateSoundParameters();
  }
};

}  // namespace game
