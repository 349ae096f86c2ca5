#pragma once
// The pit stop's own animation: a spec upgrade lifts the car with a small hop; a tier change drives
// it off the lift and out of view, where the model is swapped (OnCarReplce), drives it back
// (OnCarParkBack) and lands it with a hop (OnCarLevelUpFinish). Real time, so a paused game still
// plays it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

namespace game {

class PitStopRenderScene;

class PitStopTierUpAnimation final : public engine::Component {
 public:
  static constexpr float DriveOutSeconds = 0.9f;
  static constexpr float DriveBackSeconds = 0.9f;
  static constexpr float HopSeconds = 0.45f;
  static constexpr float DriveDistance = 9.0f;
  static constexpr float HopHeight = 0.35f;

  engine::Ref<PitStopRenderScene> scene;
  engine::Ref<engine::Transform> carRoot;

  void PlayTierUp();
  void PlaySpecUpgrade();

  template <class V>
  void visit(V& v) {
    v("scene", scene);
    v("carRoot", carRoot);
  }

 protected:
  void OnDisable() override;

 private:
  engine::Routine TierUp();
  engine::Routine Hop();
  // Moves the car from its parked place by `from` to `to` times the drive distance, eased.
  engine::Routine Drive(float from, float to, float seconds);
  void Park();

  engine::RoutineHandle routine_;
  engine::Vector3 parked_;
  bool parkedKnown_ = false;
};

}  // namespace game
