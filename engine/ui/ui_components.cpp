/*
 * Registers the UI component types as template components, each under a string equal to its class
 * name. It is one flat list that keeps no state of its own; a new UI component that templates
 * should name gets its line here.
 */
#include "engine/ui/ui_components.h"

#include "engine/resources/template_fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_label.h"

namespace engine {

void RegisterUiComponents() {
  RegisterTemplateComponent<RectTransform>("RectTransform");
  RegisterTemplateComponent<Canvas>("Canvas");
  RegisterTemplateComponent<GraphicRaycaster>("GraphicRaycaster");
  RegisterTemplateComponent<CanvasScaler>("CanvasScaler");
  RegisterTemplateComponent<CanvasGroup>("CanvasGroup");
  RegisterTemplateComponent<Graphic>("Graphic");
  // The second type argument names a base class, as TextLabel derives from Graphic. Graphic and
  // Selectable are registered themselves, ahead of the types that refer to them.
  RegisterTemplateComponent<Image, Graphic>("Image");
  RegisterTemplateComponent<RawImage, Graphic>("RawImage");
  // The name is a literal apart from the class, so renaming the class in code leaves the
  // registered name as it was.
  RegisterTemplateComponent<TextLabel, Graphic>("TextLabel");
  RegisterTemplateComponent<RectMask2D>("RectMask2D");
  RegisterTemplateComponent<LayoutElement>("LayoutElement");
  RegisterTemplateComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterTemplateComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterTemplateComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterTemplateComponent<ContentSizeFitter>("ContentSizeFitter");
  RegisterTemplateComponent<Selectable>("Selectable");
  RegisterTemplateComponent<Button, Selectable>("Button");
  RegisterTemplateComponent<Toggle, Selectable>("Toggle");
  RegisterTemplateComponent<ToggleGroup>("ToggleGroup");
  RegisterTemplateComponent<Slider, Selectable>("Slider");
  RegisterTemplateComponent<ScrollRect>("ScrollRect");
}

}  // namespace engine
