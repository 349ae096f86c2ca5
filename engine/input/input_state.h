#pragma once
// One frame's input: touches (the mouse's left button is one finger too), buttons, keys and the screen.
// Fixed-size storage, so a frame's updates allocate nothing.
#include <array>

#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class InputState {
 public:
  static constexpr int kMaxTouches = 10;
  static constexpr int kMouseButtons = 3;
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  // Starts a frame: drops touches that ended, lets the rest stand still until moved, clears the
  // this-frame flags. A finger that went down and up within one frame shows Began, then Ended next frame.
  void BeginFrame();
  void Apply(const InputEvent& event);

  int touchCount() const { return touchCount_; }
  const Touch& touch(int index) const { return touches_[static_cast<size_t>(index)].touch; }

  bool mouseButton(int button) const { return ValidButton(button) && buttons_[button].held; }
  bool mouseButtonDown(int button) const { return ValidButton(button) && buttons_[button].down; }
  bool mouseButtonUp(int button) const { return ValidButton(button) && buttons_[button].up; }
  Vector2 mousePosition() const { return mousePosition_; }

  bool key(KeyCode key) const { return ValidKey(key) && keys_[static_cast<size_t>(key)].held; }
  bool keyDown(KeyCode key) const { return ValidKey(key) && keys_[static_cast<size_t>(key)].down; }
  bool keyUp(KeyCode key) const { return ValidKey(key) && keys_[static_cast<size_t>(key)].up; }
  bool backKeyDown() const { return keyDown(KeyCode::Escape) || keyDown(KeyCode::Back); }

  int width() const { return width_; }
  int height() const { return height_; }
  Rect safeArea() const { return safeArea_; }
  float dpi() const { return dpi_; }

 private:
  struct Switch {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct TouchSlot {
    Touch touch;
    InputEvent::PointerId pointer = 0;
    bool endPending = false;  // lifted in the frame it began
  };
  // The mouse's finger, kept apart from any finger id a touch screen reports.
  static constexpr InputEvent::PointerId kMousePointer = INT64_MIN;

  static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
  static bool ValidKey(KeyCode key) { return key >= KeyCode::Escape && key < KeyCode::Count; }
  static void Press(Switch& s);
  static void Release(Switch& s);

  TouchSlot* FindDown(InputEvent::PointerId pointer);
  int FreeFingerId() const;
  void FingerDown(InputEvent::PointerId pointer, Vector2 at);
  void FingerMove(InputEvent::PointerId pointer, Vector2 to);
  void FingerEnd(InputEvent::PointerId pointer, Vector2 at, TouchPhase phase);

  std::array<TouchSlot, kMaxTouches> touches_{};
  int touchCount_ = 0;
  std::array<Switch, kMouseButtons> buttons_{};
  std::array<Switch, static_cast<size_t>(KeyCode::Count)> keys_{};
  Vector2 mousePosition_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  Rect safeArea_{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
  float dpi_ = 0.0f;  // 0: the platform does not say
};

}  // namespace engine
