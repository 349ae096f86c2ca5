#pragma once
// Turns the frame's touches (the mouse is a touch) into pointer events: down, up and click on
// the hit object's handlers, drags once a finger has moved kDragThreshold pixels. A press whose
// handler claims pointers is marked in UiTouchClaims until the finger lifts, so driving ignores
// it. A drag taken by another object than the press (a scroll view under a button) cancels the
// click.
#include <array>

#include "engine/input/input_state.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class UiSystem;

class EventSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;

  explicit EventSystem(UiSystem& ui) : ui_(ui) {}
  // Once per frame, in the input phase.
  void Process();
  // Ends every press and drag (the UI goes away).
  void Reset();

 private:
  struct Pointer {
    bool down = false;
    bool claimed = false;
    PointerEventData data;
  };
  void Press(Pointer& p, int fingerId, Vector2 position);
  void Move(Pointer& p, Vector2 position, Vector2 delta);
  void Release(Pointer& p, Vector2 position, bool canceled);

  UiSystem& ui_;
  std::array<Pointer, InputState::kMaxTouches> pointers_{};
};

}  // namespace engine
