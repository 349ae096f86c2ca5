#pragma once
// Raises LinkClicked with the link of a label under a click (a "privacy policy" link in a text).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text_label.h"
#include "framework/events/game_event.h"

namespace engine {
class Camera;
}

namespace framework {

class StyledTextLinkClickEventSender : public engine::Component, public engine::IPointerClickHandler {
 public:
  GameEvent<engine::LinkInfo> LinkClicked;

  void SetUICamera(engine::Ref<engine::Camera> camera) { uiCamera = std::move(camera); }
  void SetTextComponent(engine::Ref<engine::TextLabel> label) { textComponent = std::move(label); }
  void OnPointerClick(engine::PointerEventData& data) override;

  template <class V>
  void visit(V& v) {
    v("textComponent", textComponent);
    v("uiCamera", uiCamera);
  }

 private:
  engine::Ref<engine::TextLabel> textComponent;
  engine::Ref<engine::Camera> uiCamera;  // null for an overlay canvas
};

}  // namespace framework
