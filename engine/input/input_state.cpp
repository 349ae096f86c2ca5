/*
 * Turns a stream of input events into one frame's snapshot. BeginFrame must run before the frame's
 * first Apply, because it ages what the previous frame left behind. Apply routes each event either
 * to Press and Release, which keep the button and key flags, or to the finger methods, which share
 * the packed array of touch slots. The left mouse button goes down both routes.
 */
#include "engine/input/input_state.h"

namespace engine {
namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

void InputState::BeginFrame() {
  int kept = 0;
  for (int i = 0; i < touchCount_; ++i) {
    TouchSlot slot = touches_[static_cast<size_t>(i)];
    // An ended or canceled touch has been visible for its one frame; later slots move down over
    // it, so the live ones stay packed in order.
    if (IsOver(slot.touch.phase)) continue;
    slot.touch.phase = slot.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
    slot.touch.deltaPosition = Vector2::zero;
    slot.endPending = false;
    touches_[static_cast<size_t>(kept++)] = slot;
  }
  touchCount_ = kept;
  for (Switch& s : buttons_) s.down = s.up = false;
  for (Switch& s : keys_) s.down = s.up = false;
}

void InputState::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::FingerDown: FingerDown(e.pointer, e.position); break;
    case Type::FingerMove: FingerMove(e.pointer, e.position); break;
    case Type::FingerUp: FingerEnd(e.pointer, e.position, TouchPhase::Ended); break;
    case Type::FingerCancel: FingerEnd(e.pointer, Vector2::zero, TouchPhase::Canceled); break;
    case Type::MouseDown:
      // The position is stored before the button check, so a button outside the range still moves
      // the mouse.
      mousePosition_ = e.position;
      if (!ValidButton(e.button)) break;
      Press(buttons_[e.button]);
      if (e.button == 0) FingerDown(kMousePointer, e.position);
      break;
    case Type::MouseMove:
      mousePosition_ = e.position;
      FingerMove(kMousePointer, e.position);
      break;
    case Type::MouseUp:
      mousePosition_ = e.position;
      if (!ValidButton(e.button)) break;
      Release(buttons_[e.button]);
      if (e.button == 0) FingerEnd(kMousePointer, e.position, TouchPhase::Ended);
      break;
    case Type::KeyDown:
      if (ValidKey(e.key)) Press(keys_[static_cast<size_t>(e.key)]);
      break;
    case Type::KeyUp:
      if (ValidKey(e.key)) Release(keys_[static_cast<size_t>(e.key)]);
      break;
    case Type::ScreenSize:
      width_ = static_cast<int>(e.rect.width);
      height_ = static_cast<int>(e.rect.height);
      // A new size resets the safe area to the whole rectangle, so a SafeArea event has to come
      // after ScreenSize to count.
      safeArea_ = e.rect;
      dpi_ = e.dpi;
      break;
    case Type::SafeArea: safeArea_ = e.rect; break;
  }
}

void InputState::Press(Switch& s) {
  if (s.held) return;  // key repeat
  s.held = true;
  // Down stays set if the release comes in the same frame, so a quick tap reads down and up but
  // not held.
  s.down = true;
}

void InputState::Release(Switch& s) {
  if (!s.held) return;
  s.held = false;
  s.up = true;
}

InputState::TouchSlot* InputState::FindDown(InputEvent::PointerId pointer) {
  for (int i = 0; i < touchCount_; ++i) {
    TouchSlot& slot = touches_[static_cast<size_t>(i)];
    if (slot.pointer == pointer && !IsOver(slot.touch.phase)) return &slot;
  }
  return nullptr;
}

int InputState::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    // Touches that ended this frame still hold their id until BeginFrame drops them. With ids 0
    // and 2 in the array the result is 1.
    for (int i = 0; i < touchCount_ && !used; ++i) used = touches_[static_cast<size_t>(i)].touch.fingerId == id;
    if (!used) return id;
  }
}

void InputState::FingerDown(InputEvent::PointerId pointer, Vector2 at) {
  if (TouchSlot* slot = FindDown(pointer)) {  // a lost lift, or down-up-down within a frame
    slot->endPending = false;
    FingerMove(pointer, at);
    return;
  }
  // With all slots taken the press is dropped, and its later moves and lift find no slot and do
  // nothing.
  if (touchCount_ == kMaxTouches) return;
  TouchSlot& slot = touches_[static_cast<size_t>(touchCount_)];
  slot.touch = {FreeFingerId(), at, Vector2::zero, TouchPhase::Began};
  slot.pointer = pointer;
  slot.endPending = false;
  ++touchCount_;
}

void InputState::FingerMove(InputEvent::PointerId pointer, Vector2 to) {
  TouchSlot* slot = FindDown(pointer);
  if (slot == nullptr || slot->endPending) return;
  Touch& touch = slot->touch;
  // Several moves in a frame add up: from x 10 to 14 and then 12 gives a delta of 2.
  touch.deltaPosition += to - touch.position;
  touch.position = to;
  if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vector2::zero) touch.phase = TouchPhase::Moved;
}

void InputState::FingerEnd(InputEvent::PointerId pointer, Vector2 at, TouchPhase phase) {
  TouchSlot* slot = FindDown(pointer);
  if (slot == nullptr) return;
  // The lift may carry a last movement, which is added before the phase becomes Ended.
  if (phase == TouchPhase::Ended) FingerMove(pointer, at);
  if (slot->touch.phase == TouchPhase::Began && phase == TouchPhase::Ended)
    slot->endPending = true;  // the game still sees it begin
  else
    slot->touch.phase = phase;
}

}  // namespace engine
