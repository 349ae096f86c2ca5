#include "game/ui/windows/window_components.h"

#include "engine/resources/template_fields.h"
#include "game/ui/windows/tutorial_window_base.h"
#include "game/ui/windows/ui_controller.h"

namespace game {

void RegisterWindowComponents() {
  engine::RegisterTemplateComponent<UIWindowBase>("UIWindowBase");
  // The animators' end events call these by name on every window derived from it.
  engine::RegisterTemplateComponent<UIAnimatedWindowBase, UIWindowBase>("UIAnimatedWindowBase")
      .Operation("ShowedCallback", [](engine::Component& c) { static_cast<UIAnimatedWindowBase&>(c).ShowedCallback(); })
      .Operation("HiddenCallback", [](engine::Component& c) { static_cast<UIAnimatedWindowBase&>(c).HiddenCallback(); });
  engine::RegisterTemplateComponent<TutorialWindowBase, UIAnimatedWindowBase>("TutorialWindowBase");
  engine::RegisterTemplateComponent<UIController>("UIController");
}

}  // namespace game
