#pragma once
// One-finger driving: finger down accelerates, lifted stops accelerating, a sideways drag moves the
// car's target lane, and holding near the edge the finger last dragged toward keeps sliding it.
// Horizontal distances are taken on a screen 1080 reference pixels wide.
#include "game/race/input/input_module_base.h"

namespace game {

enum class ESwipeHorizontalDirection : int { None = 0, Left = 1, Right = 2 };

class PlayerCarControlInputModule final : public InputModuleBase {
 public:
  static constexpr float MinSwipeLengthToProcessInput = 0.5f;
  static constexpr float ReferenceScreenWidth = 1080.0f;

  void Update() override;
  // Leaving the module always stops the car and reports the finger as released.
  void OnDisable() override;

  ESwipeHorizontalDirection LastSwipeDirection() const { return lastSwipeDirection; }

 private:
  void Press(float pointerX);
  void Release();
  void ProcessEdgeHold(float pointerX, float screenWidth);

  float touchLastXPosition = 0.0f;
  bool isTouchStarted = false;
  ESwipeHorizontalDirection lastSwipeDirection = ESwipeHorizontalDirection::None;
};

}  // namespace game
