#pragma once
// One haptic pulse per click of its object (the haptics switch follows the vibration setting).
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "sdk/haptics/haptic_type.h"

namespace framework {

class PlayHapticOnButtonClick : public engine::Component, public engine::IPointerClickHandler {
 public:
  sdk::HapticType haptic = sdk::HapticType::LightImpact;

  void OnPointerClick(engine::PointerEventData& data) override;
  void PlayHaptic();

  template <class V>
  void visit(V& v) {
    v("haptic", haptic);
  }
};

}  // namespace framework
