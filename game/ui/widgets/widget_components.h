#pragma once
// Registers the screens' widgets for templates (and their animation events).
namespace game {

void RegisterWidgetComponents();

}  // namespace game
