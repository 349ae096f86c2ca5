/*
 * Turns a pointer click into a link event: the screen position is converted to the label's local
 * space, and the label is asked for a link there. Without a label, a converted point or a link,
 * nothing is raised.
 */
#include "framework/ui/styled_text_link_click_event_sender.h"

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace framework {

void StyledTextLinkClickEventSender::OnPointerClick(engine::PointerEventData& data) {
  engine::TextLabel* label = textComponent.get();
  const engine::RectTransform* rect = label != nullptr ? label->rectTransform() : nullptr;
  if (rect == nullptr) return;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, uiCamera.get(), local)) return;
  if (std::optional<engine::LinkInfo> link = label->FindLinkAt(local)) LinkClicked.Invoke(*link);
}

}  // namespace framework
