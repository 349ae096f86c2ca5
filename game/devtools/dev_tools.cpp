/*
 * Assembles the developer tools on a single object that outlives scene loads and returns it.
 */
#include "game/devtools/dev_tools.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/devtools/debug_menu_ui.h"
#include "game/devtools/fps_indicator_widget.h"
#include "game/devtools/logger.h"

namespace game {

engine::GameObject* CreateDevTools() {
  engine::GameObject* tools = engine::GameObject::Create("DevTools");
  engine::Engine::Current().DontDestroyOnLoad(*tools);
  // A Logger that finds another one alive destroys this whole object, taking the label and the
  // menu with it.
  tools->AddComponent<Logger>();
  tools->AddComponent<FPSIndicatorWidget>();
  tools->AddComponent<DebugMenuUI>();
  return tools;
}

}  // namespace game
