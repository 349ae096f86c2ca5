#pragma once
// Reports a touch-down on its rectangle, for what must react on the press rather than the click
// (the start screen starts the race on touch-down).
#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"
#include "framework/events/game_event.h"

namespace game {

class OnPointerDownEventResender : public engine::Component, public engine::IPointerDownHandler {
 public:
  framework::GameEvent<> PointerDownEventTriggered;

  void OnPointerDown(engine::PointerEventData&) override { PointerDownEventTriggered.Invoke(); }

  template <class V>
  void visit(V&) {}
};

}  // namespace game
