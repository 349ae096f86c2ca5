#pragma once
// Registers the start, settings, countdown, transition, level-failed and no-money windows for
// templates, under the names the flow and the controller find them by.
namespace game {

void RegisterScreenComponents();

}  // namespace game
