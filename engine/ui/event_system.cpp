/*
 * Follows each finger from press to release in its own slot of pointers_, indexed by finger id.
 * Process sends a new touch to Press, later ones to Move, and lifted, cancelled or vanished ones
 * to Release, which empties the slot. Press picks the drag and press targets by walking up from
 * the graphic hit, and later events go to those targets even when the finger has left them.
 * Handlers can change the scene at any call, so targets are held by reference and read again
 * between sends.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/ui_touch_claims.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// The first object from `start` upwards with an enabled handler of type H.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr; t = t->parent()) {
    for (const auto& component : t->gameObject().components())
      if (dynamic_cast<H*>(component.get()) != nullptr && component->isActiveAndEnabled()) return &t->gameObject();
  }
  return nullptr;
}

// Calls every enabled handler of type H on the object; each call is its own exception boundary.
template <class H, class F>
void Send(GameObject* object, F&& call) {
  if (object == nullptr) return;
  Ref<GameObject> target(object);
  // A handler may destroy the object or change its components, so the reference is tested and the
  // size read afresh on each round.
  for (size_t i = 0; target && i < object->components().size(); ++i) {
    Component* component = object->components()[i].get();
    auto* handler = dynamic_cast<H*>(component);
    if (handler == nullptr || !component->isActiveAndEnabled()) continue;
    Engine::Guard(*component, "PointerEvent", [&] { call(*handler); });
  }
}

template <class H>
bool Claims(GameObject* object) {
  if (object == nullptr) return false;
  for (const auto& component : object->components()) {
    const auto* handler = dynamic_cast<const H*>(component.get());
    if (handler != nullptr && component->isActiveAndEnabled() && handler->ClaimsPointer()) return true;
  }
  return false;
}

}  // namespace

void EventSystem::Process() {
  bool seen[InputState::kMaxTouches] = {};
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.fingerId < 0 || touch.fingerId >= InputState::kMaxTouches) continue;
    Pointer& p = pointers_[static_cast<size_t>(touch.fingerId)];
    seen[touch.fingerId] = true;
    if (touch.phase == TouchPhase::Began) {
      // A finger that begins again without having ended is cancelled first, so the old press still
      // gets its up event and gives back its claim.
      if (p.down) Release(p, p.data.position, true);
      Press(p, touch.fingerId, touch.position);
      continue;
    }
    if (!p.down) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // The last movement is delivered before the release, so a drag ends at the final position.
      Move(p, touch.position, touch.deltaPosition);
      Release(p, touch.position, touch.phase == TouchPhase::Canceled);
    } else {
      Move(p, touch.position, touch.deltaPosition);
    }
  }
  // A finger missing from this frame's touches never reported its end; cancelling it keeps the
  // press from staying down.
  for (int id = 0; id < InputState::kMaxTouches; ++id) {
    Pointer& p = pointers_[static_cast<size_t>(id)];
    if (p.down && !seen[id]) Release(p, p.data.position, true);
  }
}

void EventSystem::Reset() {
  for (Pointer& p : pointers_)
    if (p.down) Release(p, p.data.position, true);
}

void EventSystem::Press(Pointer& p, int fingerId, Vector2 position) {
  p = Pointer{};
  p.down = true;
  PointerEventData& d = p.data;
  d.pointerId = fingerId;
  d.position = d.pressPosition = position;
  Graphic* hit = ui_.Raycast(position);
  GameObject* hitObject = hit != nullptr ? &hit->gameObject() : nullptr;
  d.pointerCurrentRaycast = hitObject;
  d.eligibleForClick = true;
  GameObject* drag = FindHandler<IDragHandler>(hitObject);
  d.pointerDrag = drag;
  // Sent before the down event and before any movement, so the drag target can prepare even if no
  // drag follows.
  if (drag != nullptr) Send<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(d); });
  GameObject* press = FindHandler<IPointerDownHandler>(hitObject);
  if (press != nullptr) Send<IPointerDownHandler>(press, [&](auto& h) { h.OnPointerDown(d); });
  // Without a down handler on the way up, the nearest click handler becomes the press target, so
  // an object that only handles clicks still gets them.
  if (press == nullptr) press = FindHandler<IPointerClickHandler>(hitObject);
  d.pointerPress = press;
  p.claimed = Claims<IPointerDownHandler>(press) || Claims<IPointerClickHandler>(press) || Claims<IDragHandler>(drag);
  if (p.claimed) UiTouchClaims::Claim(fingerId);
}

void EventSystem::Move(Pointer& p, Vector2 position, Vector2 delta) {
  PointerEventData& d = p.data;
  d.position = position;
  d.delta = delta;
  GameObject* drag = d.pointerDrag.get();
  if (drag == nullptr) return;
  // Measured from the press position, not per frame, so slow movement adds up; an offset of (6, 8)
  // is exactly 10 and starts the drag.
  if (!d.dragging && (position - d.pressPosition).Magnitude() >= kDragThreshold) {
    d.dragging = true;
    Send<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(d); });
    // When one object is both press and drag target it keeps the press, and its up event waits for
    // the release.
    if (GameObject* press = d.pointerPress.get(); press != nullptr && press != drag) {
      Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
    }
  }
  // Read again because the begin or up handlers may have destroyed the drag target.
  if (d.dragging && delta != Vector2::zero && d.pointerDrag) Send<IDragHandler>(d.pointerDrag.get(), [&](auto& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, Vector2 position, bool canceled) {
  PointerEventData& d = p.data;
  d.position = position;
  GameObject* press = d.pointerPress.get();
  if (press != nullptr) Send<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(d); });
  if (!canceled && press != nullptr && d.eligibleForClick) {
    Graphic* hit = ui_.Raycast(position);
    GameObject* over = FindHandler<IPointerClickHandler>(hit != nullptr ? &hit->gameObject() : nullptr);
    // The click needs the finger to lift over the same click target, found by a fresh raycast;
    // sliding off a button before lifting gives only the up event.
    if (over == press) Send<IPointerClickHandler>(press, [&](auto& h) { h.OnPointerClick(d); });
  }
  if (d.dragging && d.pointerDrag) Send<IEndDragHandler>(d.pointerDrag.get(), [&](auto& h) { h.OnEndDrag(d); });
  // Given back after the handlers have run, so the touch stays claimed throughout them.
  if (p.claimed) UiTouchClaims::Release(d.pointerId);
  p = Pointer{};
}

}  // namespace engine
