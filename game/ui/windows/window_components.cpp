#include "game/ui/windows/window_components.h"

#include "engine/resources/template_fields.h"
#include "framework/localization/text_component_localizer.h"
#include "game/ui/windows/tutorial_window_base.h"
#include "game/ui/windows/ui_controller.h"

namespace game {

void RegisterWindowComponents() {
  engine::RegisterTemplateComponent<UIWindowBase>("UIWindowBase");
  // The animators' end events call these by name on every window derived from it.
  engine::RegisterTemplateComponent<UIAnimatedWindowBase, UIWindowBase>("UIAnimatedWindowBase")
      .Operation("ShowedCallback", [](engine::Component& c) { static_cast<UIAnimatedWindowBase&>(c).OnShowingAnimationEnded(); })
      .Operation("HiddenCallback", [](engine::Component& c) { static_cast<UIAnimatedWindowBase&>(c).OnHidingAnimationEnded(); });
  engine::RegisterTemplateComponent<TutorialWindowBase, UIAnimatedWindowBase>("TutorialWindowBase");
  engine::RegisterTemplateComponent<UIController>("UIController");
  // Every text of a window template goes through localization with its default.
  engine::RegisterTemplateComponent<framework::UITextLocalizer>("UITextLocalizer");
}

}  // namespace game
