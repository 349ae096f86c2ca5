/*
 * Reads the primary pointer on each tick and turns it into commands for the current car. The first
 * held tick goes through Press, and after that a tick either applies a drag or tries the edge
 * hold, not both. The drag leaves its direction in lastSwipeDirection, which decides whether
 * ProcessEdgeHold may act. The car is looked up for each command and may be null; touch state and
 * events go on without it.
 */
#include "game/race/input/player_car_control_input_module.h"

#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/math/scalar.h"
#include "game/data/the.h"
#include "game/race/input/player_car_controls.h"
#include "game/race/input/primary_pointer.h"

namespace game {

void PlayerCarControlInputModule::Update() {
  const PrimaryPointer pointer = PrimaryPointer::Read();
  if (!pointer.held) {
    // Sent on every tick without a held finger, whereas Release runs here only once per touch.
    if (IPlayerCarControls* car = PlayerCarControls::Current()) car->StartStopping();
    if (isTouchStarted) Release();
    return;
  }
  const float x = pointer.position.x;
  if (!isTouchStarted) Press(x);

  const float screenWidth = static_cast<float>(engine::Screen::width());
  // On a screen 540 pixels wide, a move of 5 pixels counts as 5 * 1080 / 540 = 10 reference
  // pixels.
  const float dx = (x - touchLastXPosition) * ReferenceScreenWidth / screenWidth;
  if (engine::Mathf::Abs(dx) >= MinSwipeLengthToProcessInput) {
    lastSwipeDirection = dx > 0.0f ? ESwipeHorizontalDirection::Right : ESwipeHorizontalDirection::Left;
    if (IPlayerCarControls* car = PlayerCarControls::Current())
      car->ChangeLaterOffsetByAmountAndEnableAcceleration(dx / The::GlobalGameParameters().SwipeLengthToOffsetByOneUnit);
    // The anchor moves only when a drag is applied, so slow movement adds up over several ticks
    // until it reaches the minimum.
    touchLastXPosition = x;
    return;
  }
  ProcessEdgeHold(x, screenWidth);
}

void PlayerCarControlInputModule::Press(float pointerX) {
  lastSwipeDirection = ESwipeHorizontalDirection::None;
  isTouchStarted = true;
  touchLastXPosition = pointerX;
  if (IPlayerCarControls* car = PlayerCarControls::Current()) car->EnableCarAcceleration();
  The::EventManager().PlayerInputStateChanged.Invoke(true);
}

void PlayerCarControlInputModule::Release() {
  isTouchStarted = false;
  The::EventManager().PlayerInputStateChanged.Invoke(false);
}

void PlayerCarControlInputModule::ProcessEdgeHold(float pointerX, float screenWidth) {
  const GlobalGameParameters& parameters = The::GlobalGameParameters();
  const framework::FloatRange& holdRange = parameters.ConstantLateralOffsetScreenXPositionRange;
  // Signed distance from the middle of the screen, from -540 at the left edge to 540 at the right.
  const float fromCenter = (pointerX - screenWidth * 0.5f) * ReferenceScreenWidth / screenWidth;
  const bool holdsRight = lastSwipeDirection == ESwipeHorizontalDirection::Right && fromCenter > holdRange.min;
  const bool holdsLeft = lastSwipeDirection == ESwipeHorizontalDirection::Left && fromCenter < -holdRange.min;
  if (!holdsRight && !holdsLeft) return;
  const float speed =
      parameters.ConstantLateralOffsetChangingSpeedRange.Lerp(holdRange.GetInverseLerpValue(engine::Mathf::Abs(fromCenter)));
  if (IPlayerCarControls* car = PlayerCarControls::Current())
    car->ChangeLaterOffsetByAmountAndEnableAcceleration(speed * engine::Time::deltaTime() * engine::Mathf::Sign(fromCenter));
}

void PlayerCarControlInputModule::OnDisable() {
  // Runs even when no touch is in progress, so listeners can receive false without a preceding
  // true.
  Release();
  if (IPlayerCarControls* car = PlayerCarControls::Current()) car->StartStopping();
}

}  // namespace game
