#pragma once
// One haptic pulse when triggered: interface and animation events of the scenes call Play. The
// player's vibration setting switches the haptics package, so a pulse with vibration off is none.
#include "engine/core/component.h"
#include "sdk/haptics/haptic_type.h"

namespace game {

class TapticPlayer : public engine::Component {
 public:
  sdk::HapticType haptic = sdk::HapticType::MediumImpact;

  void Play();

  template <class V>
  void visit(V& v) {
    v("haptic", haptic);
  }
};

// "TapticPlayer" for templates, with its operation "Play".
void RegisterTapticPlayer();

}  // namespace game
