/*
 * Moves the car's root by offsets from its parked place, with one routine at a time: a new play
 * request stops the running one and parks the car before it starts. The tier change chains drive
 * out, drive back and hop, and calls the scene between them, so the model is swapped while the car
 * stands 9 units away.
 */
#include "game/ui/render_scenes/pit_stop_tier_up_animation.h"

#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/ui/render_scenes/pit_stop_render_scene.h"

namespace game {
namespace {

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void PitStopTierUpAnimation::Park() {
  if (!carRoot) return;
  // The first call records the place, so it has to run before a routine moves the car; later calls
  // only restore it.
  if (!parkedKnown_) {
    parked_ = carRoot->localPosition();
    parkedKnown_ = true;
  }
  carRoot->SetLocalPosition(parked_);
}

void PitStopTierUpAnimation::PlayTierUp() {
  StopRoutine(routine_);
  Park();
  routine_ = StartRoutine(TierUp());
}

void PitStopTierUpAnimation::PlaySpecUpgrade() {
  StopRoutine(routine_);
  Park();
  routine_ = StartRoutine(Hop());
}

void PitStopTierUpAnimation::OnDisable() {
  // A cut animation leaves the car on the lift, not half way out of the garage.
  Park();
}

engine::Routine PitStopTierUpAnimation::Drive(float from, float to, float seconds) {
  for (float elapsed = 0.0f; elapsed < seconds;) {
    co_await engine::Wait::NextFrame();
    elapsed += engine::Time::unscaledDeltaTime();
    const float t = SmoothStep(engine::Mathf::Clamp01(elapsed / seconds));
    if (carRoot) carRoot->SetLocalPosition(parked_ + engine::Vector3::forward * (DriveDistance * (from + (to - from) * t)));
  }
}

engine::Routine PitStopTierUpAnimation::Hop() {
  for (float elapsed = 0.0f; elapsed < HopSeconds;) {
    co_await engine::Wait::NextFrame();
    elapsed += engine::Time::unscaledDeltaTime();
    const float t = engine::Mathf::Clamp01(elapsed / HopSeconds);
    // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, so the hop peaks at 0.35 units and lands
    // exactly on the parked place.
    if (carRoot) carRoot->SetLocalPosition(parked_ + engine::Vector3::up * (HopHeight * 4.0f * t * (1.0f - t)));
  }
}

engine::Routine PitStopTierUpAnimation::TierUp() {
  co_await Drive(0.0f, 1.0f, DriveOutSeconds);
  if (scene) scene->OnCarReplce();
  // The new model comes back in from behind the lift.
  co_await Drive(-1.0f, 0.0f, DriveBackSeconds);
  if (scene) scene->OnCarParkBack();
  co_await Hop();
  if (scene) scene->OnCarLevelUpFinish();
}

}  // namespace game
