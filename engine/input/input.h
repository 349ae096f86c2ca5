#pragma once
// The game's view of touches, mouse and keys in the current frame (see InputSystem).
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

class Input {
 public:
  // The mouse counts as one finger while its left button is held.
  static int touchCount();
  // Throws std::out_of_range when index is not below touchCount().
  static Touch GetTouch(int index);

  // Buttons: 0 left, 1 right, 2 middle; other numbers read as not pressed.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels from the bottom-left corner, y up.
  static Vector2 mousePosition();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // True in the frame the device back key (Escape on desktop) went down.
  static bool backKeyDown();
};

}  // namespace engine
