#pragma once
// A world-space label on a scene object showing the player car's speed, rounded down. It listens
// from its start until it is destroyed.
#include "engine/core/component.h"
#include "game/ui/hud/whole_number_label.h"

namespace game {

class TorpedoSpeedValue : public engine::Component {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPlayerCarSpeedChanged(float speed) { label_.Show(speed); }

  WholeNumberLabel label_;
  bool listening_ = false;
};

}  // namespace game
