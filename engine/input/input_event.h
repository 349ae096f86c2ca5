#pragma once
// What an input source reports; the input state turns a frame's events into one snapshot.
#include <cstdint>

#include "engine/input/key_code.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

struct InputEvent {
  enum class Type { FingerDown, FingerMove, FingerUp, FingerCancel, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp,
                    ScreenSize, SafeArea };
  using PointerId = int64_t;  // the source's own finger id

  Type type = Type::MouseMove;
  PointerId pointer = 0;
  int button = 0;  // 0 left, 1 right, 2 middle
  KeyCode key = KeyCode::Escape;
  Vector2 position;  // pixels, bottom-left origin, y up
  Rect rect;         // screen size (width, height) or safe area
  float dpi = 0.0f;

  static InputEvent FingerDown(PointerId id, Vector2 at) { return Pointer(Type::FingerDown, id, at); }
  static InputEvent FingerMove(PointerId id, Vector2 to) { return Pointer(Type::FingerMove, id, to); }
  static InputEvent FingerUp(PointerId id, Vector2 at) { return Pointer(Type::FingerUp, id, at); }
  static InputEvent FingerCancel(PointerId id) { return Pointer(Type::FingerCancel, id, {}); }
  static InputEvent MouseDown(int button, Vector2 at) { return Mouse(Type::MouseDown, button, at); }
  static InputEvent MouseMove(Vector2 to) { return Mouse(Type::MouseMove, 0, to); }
  static InputEvent MouseUp(int button, Vector2 at) { return Mouse(Type::MouseUp, button, at); }
  static InputEvent KeyDown(KeyCode key) { return Key(Type::KeyDown, key); }
  static InputEvent KeyUp(KeyCode key) { return Key(Type::KeyUp, key); }
  // The safe area becomes the full screen; a SafeArea event after it narrows it.
  static InputEvent ScreenSize(int width, int height, float dpi = 0.0f) {
    InputEvent e;
    e.type = Type::ScreenSize;
    e.rect = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    e.dpi = dpi;
    return e;
  }
  static InputEvent SafeArea(Rect area) {
    InputEvent e;
    e.type = Type::SafeArea;
    e.rect = area;
    return e;
  }

 private:
  static InputEvent Pointer(Type type, PointerId id, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.pointer = id;
    e.position = at;
    return e;
  }
  static InputEvent Mouse(Type type, int button, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.position = at;
    return e;
  }
  static InputEvent Key(Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
  }
};

}  // namespace engine
