#pragma once
// Pointer events as the event system sends them to components: a finger (or the mouse) is a
// pointer; a component takes an event by deriving from its handler interface. Events go to the
// first object, from the hit graphic upwards, that has an enabled handler of that kind.
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;      // the finger id
  Vector2 position;       // screen pixels, bottom-left origin
  Vector2 delta;          // moved since the last frame
  Vector2 pressPosition;  // where it went down
  Ref<GameObject> pointerPress;   // what took the press (down or click handler)
  Ref<GameObject> pointerDrag;    // what takes the drag
  Ref<GameObject> pointerCurrentRaycast;  // the object hit this frame
  bool dragging = false;
  bool eligibleForClick = false;
};

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
  // Whether a press on this handler is the UI's (gameplay touch input leaves that finger alone).
  virtual bool ClaimsPointer() const { return true; }
};

class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Released over the object that took the press, without a drag taking it away.
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// At the press, on what would take a drag (scroll views stop their inertia there).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
