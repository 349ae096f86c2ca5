#pragma once
// Recognises a quick sideways swipe of the first finger: far enough from the press, within the
// held time, and not too steep. Raises HorizontalSwipePerformed(true) for right, (false) for left,
// at most once per press.
#include "engine/math/vector2.h"
#include "framework/events/game_event.h"
#include "game/race/input/gesture_recognizer_base.h"

namespace game {

class HorizontalSwipeGestureRecognizer final : public GestureRecognizerBase {
 public:
  static constexpr float MinimumSwipeDirectionToReferenceDirectionDotProduct = 0.3f;
  static constexpr float MinimumSwipeMagnitudeChangeSQR = 0.0001f;

  // maxSwipeTime in seconds of held time, minSwipeDistance in screen pixels.
  HorizontalSwipeGestureRecognizer(float maxSwipeTime, float minSwipeDistance)
      : minSwipeDistanceSQR(minSwipeDistance * minSwipeDistance), maxSwipeTime(maxSwipeTime) {}

  framework::GameEvent<bool> HorizontalSwipePerformed;

  void OnEnable() override { swipeStarted = false; }
  void Update(float timeDelta) override;

 private:
  float minSwipeDistanceSQR;
  float maxSwipeTime;
  float swipeTimer = 0.0f;
  bool swipeStarted = false;
  engine::Vector2 swipeStartPoint;
  engine::Vector2 swipeLastPoint;
};

}  // namespace game
