/*
 * Follows one press from tick to tick: going down starts a swipe, and running out of time, a steep
 * direction or success ends it until the next press.
 */
#include "game/race/input/horizontal_swipe_gesture_recognizer.h"

#include "game/race/input/primary_pointer.h"

namespace game {

void HorizontalSwipeGestureRecognizer::Update(float timeDelta) {
  const PrimaryPointer pointer = PrimaryPointer::Read();
  if (pointer.wentDown) {
    swipeTimer = 0.0f;
    swipeStartPoint = swipeLastPoint = pointer.position;
    swipeStarted = true;
  } else if (!swipeStarted) {
    return;
  }
  // Only time spent held counts; a lifted finger leaves the swipe started.
  if (!pointer.held) return;

  swipeTimer += timeDelta;
  if (swipeTimer > maxSwipeTime) {
    swipeStarted = false;
    return;
  }
  const engine::Vector2 position = pointer.position;
  // Direction and distance are judged only after the finger has moved noticeably since the last
  // judged point.
  if ((position - swipeLastPoint).SqrMagnitude() <= MinimumSwipeMagnitudeChangeSQR) return;
  swipeLastPoint = position;

  const bool toTheRight = position.x > swipeStartPoint.x;
  const engine::Vector2 reference = toTheRight ? engine::Vector2::right : engine::Vector2::left;
  const engine::Vector2 displacement = position - swipeStartPoint;
  // Compares the cosine of the slope with 0.3, about 72 degrees: 30 across and 90 up gives 0.316
  // and goes on, 30 across and 100 up gives 0.287 and ends the swipe.
  if (engine::Vector2::Dot(reference, displacement.Normalized()) < MinimumSwipeDirectionToReferenceDirectionDotProduct) {
    swipeStarted = false;
    return;
  }
  if (displacement.SqrMagnitude() >= minSwipeDistanceSQR) {
    swipeStarted = false;
    HorizontalSwipePerformed.Invoke(toTheRight);
  }
}

}  // namespace game
