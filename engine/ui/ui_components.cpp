#include "engine/ui/ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/resources/template_fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace engine {

void RegisterUiComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<Graphic>("Graphic");
  ComponentRegistry::Register<Image, Graphic>("Image");
  RegisterTemplateComponent<TextLabel, Graphic>("TextLabel");
}

}  // namespace engine
